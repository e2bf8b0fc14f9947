// Tests of the drawing: the display picture on screen with its border and corner, the text where the model
// puts it in every view, and failures of hooks, timers and paint that reach the exception sink.
#include "ControlFixture.h"

#include "FTUpdateTimer.h"

#include <QImage>

namespace {

using FormattedTextDrawingTest = ControlFixture;
using Mode = FormattedText::Display_Mode;

QRgb rgbAt(const QImage& image, int x, int y)
{
    return image.pixel(x, y) & 0xFFFFFF;
}

TEST_F(FormattedTextDrawingTest, PaintShowsTheDisplayWithBorderAndCorner)
{
    for (int64_t screen : {0, 1}) {
        TestControl& c = make(402, 302);
        giveBars(c);
        c.CornerColor = Color::fromRGB(0xFF0000);
        open(c, screen);
        c.setPageSize(3, 11);
        const QImage image = c.grab().toImage();
        ASSERT_EQ(image.width(), 402);
        EXPECT_EQ(rgbAt(image, 0, 0), 0xA0A0A0u) << screen;     // border
        EXPECT_EQ(rgbAt(image, 401, 150), 0xA0A0A0u) << screen; // border
        EXPECT_EQ(rgbAt(image, 395, 295), 0xFF0000u) << screen; // the square where the bars meet
        EXPECT_EQ(rgbAt(image, 350, 100), 0xA0ADCDu) << screen; // page view's background beside the page
        // Without a border the display's own pixels reach the edge row.
        c.DrawControlBorder = false;
        const QImage plain = c.grab().toImage();
        EXPECT_NE(rgbAt(plain, 0, 0), 0xA0A0A0u) << screen;
        delete control;
    }
}

TEST_F(FormattedTextDrawingTest, OutsidePageViewTheBackgroundIsWhite)
{
    TestControl& c = make(402, 302);
    c.Mode = Mode::NormalView;
    open(c);
    c.setPageSize(3, 11);
    const QImage image = c.grab().toImage();
    EXPECT_EQ(rgbAt(image, 350, 100), 0xFFFFFFu);
}

TEST_F(FormattedTextDrawingTest, FailuresReachTheSinkAndTheControlGoesOnDrawing)
{
    TestControl& c = make(402, 302);
    open(c);
    window.show();
    int draws = c.preDisplayDraws;

    // A host hook that fails during a tick of the update timer.
    bool fail = true;
    c.onPreDisplayDraw = [&fail] {
        if (fail)
            throw NilObjectException(QStringLiteral("hook failed"));
    };
    c.update();
    c.getUpdateTimer()->fire();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_TRUE(failures[0].contains(QStringLiteral("hook failed")));
    // The draw stopped before its end, so the next one repaints everything.
    EXPECT_EQ(c.preDisplayDraws, ++draws);
    fail = false;
    c.update();
    c.getUpdateTimer()->fire();
    EXPECT_EQ(c.preDisplayDraws, ++draws);
    EXPECT_FALSE(c.hasMoved);
    EXPECT_EQ(failures.size(), 1u);

    // A failure in the host's paint handler.
    c.onPaint = [] { throw OutOfBoundsException(QStringLiteral("paint failed")); };
    c.grab();
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_TRUE(failures[1].contains(QStringLiteral("paint failed")));
    c.onPaint = nullptr;
    EXPECT_EQ(rgbAt(c.grab().toImage(), 0, 0), 0xA0A0A0u);

    // A failure while the control lays itself out after a resize.
    c.onPostDisplayDraw = [] { throw RuntimeException(QStringLiteral("resize failed")); };
    c.resize(300, 200);
    ASSERT_EQ(failures.size(), 3u);
    EXPECT_TRUE(failures[2].contains(QStringLiteral("resize failed")));
    c.onPostDisplayDraw = nullptr;
    c.update(true, true);
    EXPECT_EQ(failures.size(), 3u);
    EXPECT_EQ(c.getDisplayWidth(), 298);
}

} // namespace
