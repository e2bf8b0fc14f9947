// Tests of the drawing: the display picture on screen with its border and corner, the text where the model
// puts it in every view, the caret's blink repainting only the caret, and failures of hooks, timers and
// paint that reach the exception sink.
#include "ControlFixture.h"

#include "FTInsertionPoint.h"
#include "FTInsertionPointTimer.h"
#include "FTLine.h"
#include "FTUpdateTimer.h"
#include "Picture.h"
#include "TestSupport.h"

#include <QImage>
#include <QPaintEvent>
#include <QPixmap>
#include <QScreen>
#include <QTest>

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

// The areas Qt asks a widget to repaint, as its paint events carry them.
class PaintLog : public QObject {
public:
    explicit PaintLog(QWidget* widget) { widget->installEventFilter(this); }
    std::vector<QRegion> regions;

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            regions.push_back(static_cast<QPaintEvent*>(event)->region());
        return false;
    }
};

// A real control filling a window of 1920 × 1080 in real fonts, with the real focus; its own timers are
// held so that each blink and each tick happens when the test says.
class CaretBlinkTest : public ControlFixture {
protected:
    TestControl& openFocused(Mode mode = Mode::EditView, int64_t screen = 0)
    {
        TestControl& c = openFocusedAtFullSize(mode, screen);
        c.getInsertionPointTimer()->setMode(Timer::Mode::Off);
        c.getUpdateTimer()->setMode(Timer::Mode::Off);
        log = std::make_unique<PaintLog>(&c);
        return c;
    }

    // What the window shows of the control now, once Qt has painted what was asked since `paints`.
    QImage shownAfter(size_t paints)
    {
        EXPECT_TRUE(testsupport::waitUntil([&] { return log->regions.size() > paints; }));
        return window.screen()->grabWindow(window.winId()).toImage().copy(control->geometry());
    }

    // One blink step and the update timer's tick that draws it: what the window then shows. A one-pixel
    // repaint of the border's corner asked for with it shows when Qt has painted, whether the blink asked for
    // anything or not.
    QImage blink(bool visible)
    {
        const size_t paints = log->regions.size();
        control->blinkCaret(visible);
        control->getUpdateTimer()->fire();
        control->QWidget::update(kCorner);
        return shownAfter(paints);
    }

    // What the window shows after the whole display is drawn again.
    QImage redrawn()
    {
        const size_t paints = log->regions.size();
        control->update(false, true);
        return shownAfter(paints);
    }

    // The area Qt repainted since `paints`, besides the corner pixel.
    QRect repaintedSince(size_t paints) const
    {
        QRegion all;
        for (size_t i = paints; i < log->regions.size(); ++i)
            all += log->regions[i];
        return (all - kCorner).boundingRect();
    }

    static constexpr QRect kCorner{0, 0, 1, 1};

    std::unique_ptr<PaintLog> log;
};

// Where two grabs differ first, or "" when they are alike.
std::string difference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return "sizes differ";
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return "first at " + std::to_string(x) + "," + std::to_string(y);
    return "";
}

// The bounds of the pixels where two grabs differ.
QRect changedArea(const QImage& a, const QImage& b)
{
    QRegion changed;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                changed += QRect(x, y, 1, 1);
    return changed.boundingRect();
}

// Each blink shows exactly what a full redraw shows, in every place the caret can stand, and asks Qt to
// repaint no more than the caret's own small area; where the caret cannot show, nothing is repainted.
TEST_F(CaretBlinkTest, ABlinkRepaintsTheCaretAloneAsAFullRedrawWouldShowIt)
{
    struct Case {
        const char* name;
        Mode mode;
        int64_t screen; // backing scale 1 or 2
        double zoom;
        std::function<void(TestControl&)> place;
        bool shows; // the caret shows, so a blink changes the screen
    };
    const auto at = [](int64_t paragraph, int64_t offset) {
        return [paragraph, offset](TestControl& c) { c.getDoc()->setInsertionPoint(paragraph, offset, true); };
    };
    const std::vector<Case> cases = {
        {"inside a word", Mode::EditView, 0, 1, at(0, 5), true},
        {"at the end of a wrapped line", Mode::EditView, 0, 1,
         [](TestControl& c) {
             c.getDoc()->setInsertionPoint(int64_t(0), c.getDoc()->getParagraph(0)->getLine(0)->getLength(), true);
         },
         true},
        {"at the end of a paragraph", Mode::EditView, 0, 1,
         [](TestControl& c) { c.getDoc()->setInsertionPoint(int64_t(2), c.getDoc()->getParagraph(2)->getLength(), true); },
         true},
        {"in an empty paragraph", Mode::EditView, 0, 1, at(1, 0), true},
        {"after a tab", Mode::EditView, 0, 1, at(3, 5), true},
        {"before a tab", Mode::EditView, 0, 1, at(3, 4), true},
        {"beside a picture", Mode::EditView, 0, 1, at(4, 3), true},
        {"after a picture", Mode::EditView, 0, 1, at(4, 4), true},
        {"on a screen of two pixels a point", Mode::EditView, 1, 1, at(0, 5), true},
        {"in page view at twice the size", Mode::PageView, 0, 2, at(3, 5), true},
        {"in normal view at half the size", Mode::NormalView, 0, 0.5, at(0, 5), true},
        {"in a scrolled view", Mode::EditView, 0, 1,
         [](TestControl& c) {
             c.getDoc()->setInsertionPoint(int64_t(120), 3, true);
             c.scrollToCaret();
         },
         true},
        {"scrolled out of view", Mode::EditView, 0, 1,
         [](TestControl& c) {
             c.getDoc()->setInsertionPoint(int64_t(0), 3, true);
             c.setVScrollbarValue(4000);
         },
         false},
        {"with a selection", Mode::EditView, 0, 1,
         [](TestControl& c) { c.getDoc()->setSelectionRange(int64_t(0), 2, int64_t(0), 9); }, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        TestControl& c = openFocused(k.mode, k.screen);
        if (k.zoom != 1)
            c.setScale(k.zoom, true);
        std::vector<std::u32string> texts = prose(160);
        texts[1] = U"";
        texts[3] = U"left\tright\tend";
        texts[4] = U"pic after";
        setParagraphs(texts);
        c.getDoc()->setInsertionPoint(int64_t(4), 3, true);
        c.insertPicture(Picture(60, 90, Color::fromRGB(0x3060C0)), QString());
        k.place(c);
        c.blinkCaret(false);
        c.updateFull();
        const QImage off = shownAfter(0);

        size_t paints = log->regions.size();
        const QImage on = blink(true);
        const QRect repaintedOn = repaintedSince(paints);
        // Each phase drawn once, the next blinks put back what it left.
        paints = log->regions.size();
        const int draws = c.preDisplayDraws;
        EXPECT_EQ(difference(blink(false), off), "");
        EXPECT_EQ(difference(blink(true), on), "");
        const QRect repaintedKept = repaintedSince(paints);
        // Pixels are kept where the display's places are its pixels, that is at a zoom of 1 and above.
        if (k.shows && k.zoom >= 1) {
            EXPECT_EQ(c.preDisplayDraws, draws) << "a blink drew the lines again";
        }
        EXPECT_EQ(difference(on, redrawn()), "");
        paints = log->regions.size();
        const QImage offAgain = blink(false);
        const QRect repaintedOff = repaintedSince(paints);
        EXPECT_EQ(difference(offAgain, redrawn()), "");
        EXPECT_EQ(difference(offAgain, off), "");

        if (!k.shows) {
            EXPECT_EQ(difference(on, off), "");
            EXPECT_TRUE(repaintedOn.isEmpty());
            EXPECT_TRUE(repaintedOff.isEmpty());
        } else if (k.zoom >= 1) {
            // Pixels changed, all inside the repainted area, and that area is the caret's: a few points wide and
            // about a line high (a picture's height beside it).
            const QRect caret = changedArea(on, off);
            ASSERT_FALSE(caret.isEmpty());
            for (const QRect& repainted : {repaintedOn, repaintedKept, repaintedOff}) {
                EXPECT_TRUE(repainted.contains(caret))
                    << "caret " << caret.x() << "," << caret.y() << " " << caret.width() << "x" << caret.height();
                EXPECT_LE(repainted.width(), 8);
                EXPECT_LE(repainted.height(), 120);
            }
        } else {
            EXPECT_NE(difference(on, off), "");
        }
        EXPECT_TRUE(failures.empty());
        log.reset();
        delete control;
    }
}

// A blink that comes after an edit, a scroll, a move of the caret made by code or a new caret colour erases the
// caret where it was drawn and shows it where it now stands, as a full redraw would.
TEST_F(CaretBlinkTest, AnEditScrollOrMoveBetweenTwoBlinksLeavesNoCaretBehind)
{
    struct Case {
        const char* name;
        std::function<void(TestControl&)> between;
    };
    const std::vector<Case> cases = {
        {"typing", [](TestControl& c) { QTest::keyClicks(&c, QStringLiteral("xyz")); }},
        {"a new line", [](TestControl& c) { QTest::keyClick(&c, Qt::Key_Return); }},
        {"a scroll", [](TestControl& c) { c.setVScrollbarValue(37); }},
        {"the caret moved by code", [](TestControl& c) { c.getDoc()->setInsertionPoint(int64_t(1), 7, true); }},
        {"a new caret colour", [](TestControl& c) { c.setCaretColor(Color::fromRGB(0xD02020)); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        TestControl& c = openFocused();
        setParagraphs(prose(80));
        c.getDoc()->setInsertionPoint(int64_t(2), 11, true);
        c.blinkCaret(false);
        c.updateFull();
        shownAfter(0);
        // Both phases drawn once, so that a blink could put back what they left.
        blink(true);
        blink(false);
        blink(true);
        k.between(c);
        // The edit's own drawing, if it asked for one, comes at the next tick, with the blink.
        const QImage off = blink(false);
        const QImage on = blink(true);
        EXPECT_EQ(difference(on, redrawn()), "");
        control->blinkCaret(false);
        EXPECT_EQ(difference(off, redrawn()), "");
        EXPECT_NE(difference(on, off), "") << "the caret shows where it now stands";
        EXPECT_TRUE(failures.empty());
        log.reset();
        delete control;
    }
}

} // namespace
