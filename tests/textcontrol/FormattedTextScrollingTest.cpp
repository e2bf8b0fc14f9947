// Tests of scrolling: the host's bars, their placement and ranges, recording positions, and bringing the
// caret and a dragged pointer into view.
#include "ControlFixture.h"

#include "FTInsertionPoint.h"
#include "FTParagraphProxy.h"

#include <cmath>

namespace {

class FormattedTextScrollingTest : public ControlFixture {
protected:
    using Mode = FormattedText::Display_Mode;

    // A 402 × 302 control with 16-point bars: a display of 384 × 284.
    TestControl& openWithBars(Mode mode = Mode::PageView)
    {
        TestControl& c = make(402, 302);
        giveBars(c);
        c.Mode = mode;
        return open(c);
    }
};

TEST_F(FormattedTextScrollingTest, BarsArePlacedAlongTheRightAndBottomEdges)
{
    TestControl& c = openWithBars();
    FTScrollbar* h = c.getHScrollbar();
    FTScrollbar* v = c.getVScrollbar();
    ASSERT_NE(h, nullptr);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(h->parentWidget(), &c);
    EXPECT_EQ(h->getTarget(), &c);
    EXPECT_TRUE(h->horizontalScroll);
    EXPECT_FALSE(v->horizontalScroll);
    EXPECT_EQ(v->geometry(), QRect(385, 1, 16, 285));
    EXPECT_EQ(h->geometry(), QRect(1, 285, 386, 16));
    EXPECT_EQ(c.getDisplayWidth(), 384);
    EXPECT_EQ(c.getDisplayHeight(), 284);
    // Hiding the horizontal bar gives its room to the vertical bar and the display.
    c.showHorizontalScrollbar(false);
    EXPECT_EQ(v->geometry(), QRect(385, 1, 16, 300));
    EXPECT_EQ(c.getDisplayHeight(), 300);
}

TEST_F(FormattedTextScrollingTest, RangesAndPageSteps)
{
    TestControl& c = openWithBars();
    setParagraphs(std::vector<std::u32string>(10, U"text"));
    FTScrollbar* v = c.getVScrollbar();
    FTScrollbar* h = c.getHScrollbar();
    const double total = c.getDoc()->getTotalPageLength();
    ASSERT_GT(total, 284.0);
    EXPECT_EQ(v->maximum(), int(std::trunc(total - 284)));
    EXPECT_EQ(v->pageStep(), 213); // trunc(284 × 0.75)
    // Horizontally: page space 10 + page width 612 at zoom 1; half the whole width per page.
    EXPECT_EQ(h->maximum(), 622 - 384);
    EXPECT_EQ(h->pageStep(), 311);
    c.setScale(0.5, true); // 10 + 306 fits into 384
    EXPECT_EQ(h->maximum(), 0);
    EXPECT_EQ(h->pageStep(), 0);
}

TEST_F(FormattedTextScrollingTest, ADocumentThatFitsHasNothingToScrollAndAutoHideHidesTheBar)
{
    TestControl& c = make(402, 302);
    giveBars(c);
    c.Mode = Mode::NormalView;
    c.VScrollbarAutoHide = true;
    open(c);
    FTScrollbar* v = c.getVScrollbar();
    EXPECT_EQ(v->maximum(), 0);
    EXPECT_EQ(v->pageStep(), 0);
    EXPECT_TRUE(v->isHidden());
    EXPECT_EQ(c.getDisplayWidth(), 400); // laid out again without the bar
    // Long enough again, the bar comes back.
    setParagraphs(std::vector<std::u32string>(60, U"text"));
    EXPECT_FALSE(v->isHidden());
    EXPECT_EQ(c.getDisplayWidth(), 384);
}

TEST_F(FormattedTextScrollingTest, VScrollStoresTheNegatedPositionUnreducedOutsidePageView)
{
    struct Case {
        Mode mode;
        double zoom;
        int64_t stored;
    };
    const std::vector<Case> cases = {{Mode::NormalView, 0.5, -200}, {Mode::PageView, 0.5, -100},
                                     {Mode::NormalView, 1.0, -100}, {Mode::PageView, 2.0, -100},
                                     {Mode::NormalView, 0.3, -333}};
    for (const Case& k : cases) {
        TestControl& c = openWithBars(k.mode);
        c.setScale(k.zoom, true);
        c.scrolls.clear();
        c.vScroll(100);
        EXPECT_EQ(c.vScrollValue, k.stored) << int(k.mode) << " " << k.zoom;
        ASSERT_EQ(c.scrolls.size(), 1u);
        EXPECT_EQ(c.scrolls[0].first, k.stored);
        delete control;
    }
}

TEST_F(FormattedTextScrollingTest, ScrollRequestsAreClampedAndReportedOnce)
{
    TestControl& c = openWithBars();
    setParagraphs(std::vector<std::u32string>(10, U"text"));
    FTScrollbar* v = c.getVScrollbar();
    c.scrolls.clear();
    c.hScrollTo(40);
    ASSERT_EQ(c.scrolls.size(), 1u);
    EXPECT_EQ(c.scrolls[0], std::make_pair(int64_t(0), int64_t(-40)));
    c.vScrollTo(-5);
    EXPECT_EQ(c.vScrollValue, 0);
    EXPECT_EQ(c.scrolls.size(), 1u); // already at 0: nothing moves, nothing is reported
    c.vScrollTo(int64_t(v->maximum()) + 1000);
    EXPECT_EQ(c.vScrollValue, -v->maximum());
    EXPECT_EQ(c.scrolls.size(), 2u);
    const int draws = c.preDisplayDraws;
    c.vScrollTo(v->maximum());
    EXPECT_EQ(c.scrolls.size(), 2u);
    EXPECT_EQ(c.preDisplayDraws, draws);
    // A scroll draws without composing again.
    c.getDoc()->setDirtyParagraph(0);
    c.vScrollTo(10);
    EXPECT_TRUE(c.getDoc()->hasDirtyParagraphs());
}

TEST_F(FormattedTextScrollingTest, AControlWithoutBarsDoesNotScroll)
{
    TestControl& c = make(402, 102);
    open(c);
    setParagraphs(std::vector<std::u32string>(30, U"text"));
    c.vScrollTo(50);
    c.hScrollTo(50);
    c.scrollToMouse(-20, 500);
    c.getDoc()->setInsertionPoint(int64_t(29), 0, true);
    c.scrollToCaret();
    EXPECT_EQ(c.vScrollValue, 0);
    EXPECT_EQ(c.hScrollValue, 0);
    EXPECT_TRUE(c.scrolls.empty());
}

TEST_F(FormattedTextScrollingTest, ScrollingToTheCaretBringsACaretOnPage3IntoView)
{
    for (double zoom : {1.0, 1.5}) {
        TestControl& c = openWithBars();
        c.setPageSize(3, 2); // 144-pixel pages of about ten lines
        c.setScale(zoom, true);
        setParagraphs(std::vector<std::u32string>(40, U"text"));
        FTDocument& doc = *c.getDoc();
        ASSERT_GE(doc.getNumberOfPages(), 4);
        // The first paragraph on page 3.
        int64_t target = -1;
        for (int64_t i = 0; i < doc.getParagraphCount() && target < 0; ++i) {
            if (doc.getParagraph(i)->getProxyItem(0)->getAbsolutePage() == 2)
                target = i;
        }
        ASSERT_GE(target, 0);
        doc.setInsertionPoint(target, 0, true);
        c.scrollToCaret();
        const auto piece = doc.getInsertionPoint()->getCurrentProxyParagraph();
        const int64_t margin = int64_t(30 * zoom); // trunc(30 × displayScale)
        const int64_t lineBottom = int64_t(piece->getYPosition() + double(doc.getStartOfPageDistance(2))
                                           + std::trunc(piece->findLineHeightToOffset(0, false, zoom)));
        // The line's bottom edge now lies the margin above the view's bottom edge.
        EXPECT_EQ(-c.vScrollValue, lineBottom - c.getDisplayHeight() + margin) << zoom;
        // Asked again, nothing moves.
        c.scrolls.clear();
        c.scrollToCaret();
        EXPECT_TRUE(c.scrolls.empty());
        // Back at the top, the first line is brought to the top edge (the view stops at the document's top).
        doc.setInsertionPoint(int64_t(0), 0, true);
        c.scrollToCaret();
        EXPECT_EQ(c.vScrollValue, 0);
        delete control;
    }
}

TEST_F(FormattedTextScrollingTest, DraggingOutsideTheDisplayScrollsByTheDistanceOutside)
{
    TestControl& c = openWithBars(Mode::NormalView);
    setParagraphs(std::vector<std::u32string>(60, U"text"));
    c.vScrollTo(10);
    c.scrollToMouse(5, c.getDisplayHeight()); // on the edge: nothing
    EXPECT_EQ(c.vScrollValue, -10);
    c.scrollToMouse(5, -1);
    EXPECT_EQ(c.vScrollValue, -9);
    c.scrollToMouse(5, c.getDisplayHeight() + 7);
    EXPECT_EQ(c.vScrollValue, -16);
    c.scrollToMouse(5, -100); // not above the document's top
    EXPECT_EQ(c.vScrollValue, 0);
    c.scrollToMouse(c.getDisplayWidth() + 12, 5);
    EXPECT_EQ(c.hScrollValue, -12);
}

TEST_F(FormattedTextScrollingTest, ASquareBarIsVertical)
{
    FTScrollbar bar;
    bar.setGeometry(0, 0, 16, 16);
    bar.Event_Open();
    EXPECT_FALSE(bar.horizontalScroll);
    EXPECT_EQ(bar.orientation(), Qt::Vertical);
    FTScrollbar wide;
    wide.setGeometry(0, 0, 17, 16);
    wide.Event_Open();
    EXPECT_TRUE(wide.horizontalScroll);
}

TEST_F(FormattedTextScrollingTest, ABarThatClosedNoLongerScrollsTheControl)
{
    TestControl& c = openWithBars();
    setParagraphs(std::vector<std::u32string>(10, U"text"));
    // A bar whose window closed lets go of the control.
    c.getVScrollbar()->Event_Close();
    c.getVScrollbar()->setValue(30);
    EXPECT_EQ(c.vScrollValue, 0);
}

} // namespace

// A long document of wrapping paragraphs in page view: the caret's line is placed from the layout, whether
// or not its page was drawn, so the first call puts it the margin above the view's bottom and a second call
// moves nothing. The line's place is read back from the page as drawing it places it.
TEST_F(FormattedTextScrollingTest, ScrollingToTheCaretInPageViewDoesNotNeedTheCaretsPageDrawn)
{
    for (double zoom : {1.0, 2.0}) {
        SCOPED_TRACE(zoom);
        TestControl& c = openWithBars();
        c.setPageSize(4, 3);
        c.setScale(zoom, true);
        std::u32string words;
        for (int i = 0; i < 30; ++i)
            words += U"word" + std::u32string(1, char32_t(U'a' + i % 26)) + U" ";
        setParagraphs(std::vector<std::u32string>(60, words));
        FTDocument& doc = *c.getDoc();
        ASSERT_GE(doc.getNumberOfPages(), 4);
        const int64_t last = doc.getParagraphCount() - 1;
        const int64_t margin = int64_t(30 * zoom);
        // Down to the end (the caret below the view), then up to the middle (above it), both on pages
        // that were never drawn.
        const std::vector<std::pair<int64_t, int64_t>> targets = {{last, doc.getParagraph(last)->getLength()},
                                                                  {last / 2, 60}};
        for (const auto& [paragraph, offset] : targets) {
            SCOPED_TRACE(paragraph);
            const bool down = paragraph == last;
            doc.setInsertionPoint(paragraph, offset, true);
            c.scrollToCaret();
            const int64_t placed = -c.vScrollValue;
            // Drawn now, the pieces of the caret's page carry the places drawing gave them.
            c.updateFull();
            const auto piece = doc.getInsertionPoint()->getCurrentProxyParagraph();
            const double pieceTop = piece->getYPosition() + double(doc.getStartOfPageDistance(piece->getAbsolutePage()));
            const int64_t expected =
                down ? int64_t(pieceTop + std::trunc(piece->findLineHeightToOffset(offset, false, zoom)))
                           - c.getDisplayHeight() + margin
                     : int64_t(pieceTop + piece->findLineHeightToOffset(offset, true, zoom)) - margin;
            // Drawing rounds each line's height down; the layout rounds the piece's: a pixel or two apart.
            EXPECT_NEAR(double(placed), double(expected), 2.0);
            c.scrolls.clear();
            c.scrollToCaret();
            EXPECT_TRUE(c.scrolls.empty());
        }
        delete control;
    }
}
