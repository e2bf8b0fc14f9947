// Tests of the arithmetic between display, absolute and page coordinates and of the selection rectangle.
#include "ControlFixture.h"

#include "FTLine.h"

namespace {

using FormattedTextCoordinatesTest = ControlFixture;
using Alignment = FormattedText::Display_Alignment;

TEST_F(FormattedTextCoordinatesTest, AlignmentOffsetPlacesANarrowPage)
{
    TestControl& c = make(742, 302); // a display of 740 pixels
    open(c);
    c.setPageSize(7.5, 11); // 540 pixels
    const std::vector<std::pair<Alignment, int64_t>> cases = {
        {Alignment::Left, 0}, {Alignment::Center, 100}, {Alignment::Right, 200}, {Alignment(7), 0}};
    for (const auto& [alignment, offset] : cases)
        EXPECT_EQ(c.calculateDisplayAlignmentOffset(alignment), offset) << int(alignment);
    // Zoomed to 1080 pixels the page is wider than the display and starts at the left edge.
    c.setScale(2.0, true);
    for (const auto& [alignment, offset] : cases)
        EXPECT_EQ(c.calculateDisplayAlignmentOffset(alignment), 0) << int(alignment);
    // Every draw stores the offset of the current alignment.
    c.setScale(1.0, true);
    c.setDisplayAlignment(Alignment::Center);
    EXPECT_EQ(c.xDisplayAlignmentOffset, 100);
}

TEST_F(FormattedTextCoordinatesTest, DisplayToAbsoluteAndPageCoordinates)
{
    TestControl& c = make();
    open(c);
    ASSERT_EQ(c.getDoc()->getPageHeightLength(), 792);
    ASSERT_EQ(c.getDoc()->getPageSpace(), 10);
    c.vScrollValue = -300;
    EXPECT_EQ(c.convertDisplayToAbsoluteCoordinates(10), 310);

    // Page view, zoom 1: display y 5 scrolled by 800 is absolute 805, page 1, page y 3.
    c.vScrollValue = -800;
    c.hScrollValue = -20;
    int64_t page = -1, px = -1, py = -1;
    c.convertDisplayToPageCoordinates(7, 5, page, px, py);
    EXPECT_EQ(page, 1);
    EXPECT_EQ(px, 27);
    EXPECT_EQ(py, 3);
    int64_t dx = 0, dy = 0;
    c.convertPageToDisplayCoordinates(1, 27, 3, dx, dy);
    EXPECT_EQ(dy, 5);
    EXPECT_EQ(dx, 7);

    // Page view at zoom 0.5: the page pitch is 406 and page positions are unreduced.
    c.setScale(0.5, false);
    c.vScrollValue = -400;
    c.hScrollValue = 0;
    c.convertDisplayToPageCoordinates(10, 10, page, px, py); // absolute 410: page 1, 4 below its top
    EXPECT_EQ(page, 1);
    EXPECT_EQ(px, 20);
    EXPECT_EQ(py, 8);

    // Normal view at zoom 0.5: the display offset is divided by the zoom, the scroll is not.
    c.setNormalViewMode();
    c.vScrollValue = -100;
    c.convertDisplayToPageCoordinates(10, 10, page, px, py);
    EXPECT_EQ(page, 0);
    EXPECT_EQ(px, 20);
    EXPECT_EQ(py, 120);
}

TEST_F(FormattedTextCoordinatesTest, ConstrainToDisplayClipsToTheControlLessVisibleBars)
{
    TestControl& c = make(402, 302); // at (10, 20) of its window
    giveBars(c);
    open(c);
    struct Case {
        int64_t x, y, w, h;
        int64_t ex, ey, ew, eh;
    };
    const std::vector<Case> cases = {
        {-5, 30, 50, 10, 10, 30, 35, 10},    // starts left of the window: from Left, 45 − Left wide
        {30, -4, 10, 40, 30, 20, 10, 16},    // above the window: from Top
        {380, 30, 100, 10, 380, 30, 16, 10}, // under the vertical bar: ends where the bar begins
        {30, 300, 10, 100, 30, 300, 10, 6},  // under the horizontal bar
        {30, 30, 10, 10, 30, 30, 10, 10},    // inside: unchanged
    };
    for (const Case& k : cases) {
        int64_t x = k.x, y = k.y, w = k.w, h = k.h;
        c.constrainToDisplay(x, y, w, h);
        EXPECT_EQ(x, k.ex) << k.x << "," << k.y;
        EXPECT_EQ(y, k.ey) << k.x << "," << k.y;
        EXPECT_EQ(w, k.ew) << k.x << "," << k.y;
        EXPECT_EQ(h, k.eh) << k.x << "," << k.y;
    }
    // A hidden bar takes no room.
    c.showVerticalScrollbar(false);
    int64_t x = 380, y = 30, w = 100, h = 10;
    c.constrainToDisplay(x, y, w, h);
    EXPECT_EQ(w, 32);
}

TEST_F(FormattedTextCoordinatesTest, SelectionRectangle)
{
    TestControl& c = make(402, 302);
    c.Mode = FormattedText::Display_Mode::NormalView;
    open(c);
    setParagraphs({U"some words here"});
    int64_t x = 0, y = 0, w = 0, h = 0;
    c.findSelectionRectangle(x, y, w, h);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 20);
    EXPECT_EQ(w, 402);
    EXPECT_EQ(h, 302);

    c.getDoc()->selectSegment(int64_t(0), 5, int64_t(0), 10);
    c.update(true, true);
    const auto line = c.getDoc()->getParagraph(0)->getLine(0);
    int64_t lx = 0, ly = 0, lw = 0, lh = 0;
    ASSERT_TRUE(line->getSelectionDimensions(lx, ly, lw, lh));
    ASSERT_GT(lw, 0);
    c.findSelectionRectangle(x, y, w, h);
    EXPECT_EQ(w, lw);
    EXPECT_EQ(h, lh);
    EXPECT_EQ(x, 10 + lx);
    EXPECT_EQ(y, 20 + ly);
}

} // namespace
