// Tests of the drawing: the display picture on screen with its border and corner, the text where the model
// puts it in every view, and failures of hooks, timers and paint that reach the exception sink.
#include "ControlFixture.h"

#include "FTUpdateTimer.h"

#include <QImage>

#include <algorithm>
#include <string>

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

// The bounds of the dark pixels inside the control's frame.
QRect darkBox(const QImage& image)
{
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 1; y < image.height() - 1; ++y) {
        for (int x = 1; x < image.width() - 1; ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() < 100 && c.green() < 100 && c.blue() < 100) {
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x);
                bottom = std::max(bottom, y);
            }
        }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

TEST_F(FormattedTextDrawingTest, TheTextShowsWhereTheModelPutsItInEveryViewAndScale)
{
    struct Case {
        Mode mode;
        int64_t screen; // backing scale 1 or 2
        double zoom;
    };
    const std::vector<Case> cases = {
        {Mode::EditView, 0, 1},   {Mode::EditView, 1, 1},   {Mode::PageView, 0, 1},   {Mode::PageView, 1, 1},
        {Mode::PageView, 0, 2},   {Mode::PageView, 1, 2},   {Mode::NormalView, 0, 1}, {Mode::NormalView, 1, 1},
        {Mode::NormalView, 0, 2}, {Mode::SingleView, 0, 1}, {Mode::SingleView, 1, 1},
    };
    for (const Case& k : cases) {
        TestControl& c = make(402, 302);
        c.setDefaultFontSize(24);
        c.Mode = k.mode;
        c.EditViewMargin = 0.5;
        c.LeftMargin = 0.5;
        c.TopMargin = 0.5;
        open(c, k.screen);
        if (k.mode == Mode::SingleView)
            c.setSingleViewMode(0.5);
        c.setScale(k.zoom, true);
        setParagraphs({U"HHHHHHHH"});
        const QImage image = c.grab().toImage();
        const QRect box = darkBox(image);
        // Half an inch in, at the zoom, from the frame of one point; whatever the backing scale.
        const int margin = 1 + int(36 * k.zoom);
        const std::string where = std::to_string(int(k.mode)) + " screen " + std::to_string(k.screen) + " zoom "
                                  + std::to_string(k.zoom);
        ASSERT_FALSE(box.isNull()) << where;
        EXPECT_GE(box.left(), margin) << where;
        EXPECT_LE(box.left(), margin + int(3 * k.zoom)) << where;
        EXPECT_GE(box.top(), margin) << where;
        EXPECT_LE(box.top(), margin + int(24 * k.zoom)) << where;
        EXPECT_LT(box.bottom(), margin + int(30 * k.zoom)) << where;
        EXPECT_GT(box.width(), int(80 * k.zoom)) << where;
        delete control;
    }
}

TEST_F(FormattedTextDrawingTest, ASidewaysScrollMovesTheTextOnceAndNeverInSingleView)
{
    // The text's left edge with no scroll and with the view scrolled 40 px to the right: the text moves
    // 40 px to the left, except in single view, which never scrolls sideways.
    struct Case {
        Mode mode;
        int shift;
    };
    const std::vector<Case> cases = {
        {Mode::NormalView, 40}, {Mode::EditView, 40}, {Mode::PageView, 40}, {Mode::SingleView, 0}};
    for (const Case& k : cases) {
        TestControl& c = make(402, 302);
        c.setDefaultFontSize(24);
        c.Mode = k.mode;
        c.EditViewMargin = 1;
        c.LeftMargin = 1;
        c.TopMargin = 0.5;
        open(c);
        if (k.mode == Mode::SingleView)
            c.setSingleViewMode(1);
        setParagraphs({U"HHHHHHHH"});
        const QRect still = darkBox(c.grab().toImage());
        c.hScroll(40);
        const QRect scrolled = darkBox(c.grab().toImage());
        const std::string where = std::to_string(int(k.mode));
        ASSERT_FALSE(still.isNull()) << where;
        ASSERT_FALSE(scrolled.isNull()) << where;
        EXPECT_GE(still.left(), 1 + 72) << where << ": an inch in from the frame";
        EXPECT_EQ(scrolled.left(), still.left() - k.shift) << where;
        EXPECT_EQ(scrolled.top(), still.top()) << where;
        EXPECT_EQ(scrolled.width(), still.width()) << where;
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
