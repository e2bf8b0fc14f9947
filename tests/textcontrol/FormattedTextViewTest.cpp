// Tests of the view modes, the zoom, the screen adaptation, the layout on resize, page size and margins.
#include "ControlFixture.h"

#include "Picture.h"
#include "VUVUndoManager.h"

namespace {

using FormattedTextViewTest = ControlFixture;
using Mode = FormattedText::Display_Mode;

// The control opens on screen 1, whose context scale factor is 2 (see PrepareForScreen), so
// getDisplayScale is displayScale times 2: at zoom 0.5 the field stays 1.0 and gives 2.0, and at
// zoom 2.0 it gives 2.0 × 2 = 4.0.
TEST_F(FormattedTextViewTest, ZoomInPageView)
{
    TestControl& c = make();
    giveBars(c);
    open(c, 1);
    // Resetting the counter makes each updating setScale below count as exactly one TextChanged.
    c.textChanged = 0;
    c.setScale(0.5, true);
    EXPECT_DOUBLE_EQ(c.getScale(), 0.5);
    EXPECT_DOUBLE_EQ(c.displayScale, 1.0);
    EXPECT_DOUBLE_EQ(c.getDisplayScale(), 2.0); // the backing scale factor alone
    EXPECT_EQ(c.textChanged, 1);
    c.setScale(2.0, true);
    EXPECT_DOUBLE_EQ(c.displayScale, 2.0);
    EXPECT_DOUBLE_EQ(c.getDisplayScale(), 4.0);
    EXPECT_EQ(c.textChanged, 2);
    // Without update the zoom changes silently.
    c.setScale(1.5, false);
    EXPECT_DOUBLE_EQ(c.getScale(), 1.5);
    EXPECT_EQ(c.textChanged, 2);
}

// Each case must leave the zoom at 1.0, the display scale at 1.0 and TextChanged untouched: zero
// or negative factors in page and normal view, and any factor in edit or single view.
TEST_F(FormattedTextViewTest, ZoomIsIgnoredAtZeroOrLessAndInEditAndSingleView)
{
    struct Case {
        Mode mode;
        double factor;
    };
    const std::vector<Case> cases = {{Mode::PageView, 0},   {Mode::PageView, -1},  {Mode::NormalView, 0},
                                     {Mode::EditView, 2.0}, {Mode::EditView, 0.5}, {Mode::SingleView, 2.0},
                                     {Mode::SingleView, -1}};
    for (const Case& k : cases) {
        TestControl& c = make();
        c.Mode = k.mode;
        open(c);
        // Single view is entered after open, so the case starts in that mode with margins of 0.1
        // before the zoom is tried.
        if (k.mode == Mode::SingleView)
            c.setSingleViewMode(0.1);
        c.textChanged = 0;
        c.setScale(k.factor, true);
        EXPECT_DOUBLE_EQ(c.getScale(), 1.0) << int(k.mode) << " " << k.factor;
        EXPECT_DOUBLE_EQ(c.displayScale, 1.0);
        EXPECT_EQ(c.textChanged, 0);
        // Each case builds its own control, so the one made here is freed before the next
        // iteration makes another.
        delete control;
    }
}

TEST_F(FormattedTextViewTest, SwitchingToEditViewResetsTheZoom)
{
    TestControl& c = make();
    giveBars(c);
    open(c);
    c.setScale(2.0, true);
    c.textChanged = 0;
    // Leaving a 2.0 zoom for edit view resets it to 1.0, which is the one TextChanged expected.
    // The single argument becomes all four document margins, and only the vertical bar stays
    // shown.
    c.setEditViewMode(0.2);
    EXPECT_TRUE(c.isEditViewMode());
    EXPECT_DOUBLE_EQ(c.getScale(), 1.0);
    EXPECT_EQ(c.textChanged, 1);
    for (double m : {c.getDoc()->getLeftMargin(), c.getDoc()->getRightMargin(), c.getDoc()->getTopMargin(),
                     c.getDoc()->getBottomMargin()})
        EXPECT_DOUBLE_EQ(m, 0.2);
    EXPECT_TRUE(c.getHScrollbar()->isHidden());
    EXPECT_FALSE(c.getVScrollbar()->isHidden());
    // From single view the zoom is already 1.0: no TextChanged.
    c.setSingleViewMode(0.3, 0.4, 0.5, 0.6);
    EXPECT_TRUE(c.isSingleViewMode());
    EXPECT_FALSE(c.getHScrollbar()->isHidden());
    EXPECT_DOUBLE_EQ(c.getDoc()->getRightMargin(), 0.4);
    c.textChanged = 0;
    c.setEditViewMode(0.1);
    EXPECT_EQ(c.textChanged, 0);
}

TEST_F(FormattedTextViewTest, PageAndNormalViewReturnToTheTopAndOnlyPageViewReportsAChange)
{
    // A 102-point-high control with 40 paragraphs leaves room to scroll. vScrollValue holds the
    // negated distance, so scrolling to 50 reads back as -50.
    TestControl& c = make(402, 102);
    giveBars(c);
    open(c);
    setParagraphs(std::vector<std::u32string>(40, U"line"));
    c.setNormalViewMode();
    c.vScrollTo(50);
    ASSERT_EQ(c.vScrollValue, -50);
    c.textChanged = 0;
    // Asking again for the mode already shown still returns to the top, and normal view sends no
    // TextChanged for it.
    c.setNormalViewMode();
    EXPECT_EQ(c.vScrollValue, 0);
    EXPECT_EQ(c.textChanged, 0);
    c.vScrollTo(50);
    c.setPageViewMode();
    EXPECT_EQ(c.vScrollValue, 0);
    EXPECT_EQ(c.textChanged, 1);
    // Edit view keeps the scroll position.
    c.vScrollTo(30);
    c.setEditViewMode(0.1);
    EXPECT_EQ(c.vScrollValue, -30);
}

TEST_F(FormattedTextViewTest, PrepareForScreen)
{
    // A 402 × 302 control gives a free area of 400 × 300. At 72 pixels per inch on screen 0 the
    // display is 400 wide; on screen 1 it is 144 and factor 2, so 800 × 600.
    TestControl& c = make(402, 302);
    open(c, 0);
    EXPECT_DOUBLE_EQ(c.GetMonitorPixelsPerInch(), 72.0);
    EXPECT_EQ(c.getDisplayWidth(), 400);
    c.PrepareForScreen(1);
    EXPECT_DOUBLE_EQ(c.GetMonitorPixelsPerInch(), 144.0);
    EXPECT_DOUBLE_EQ(c.ContextScaleFactor(), 2.0);
    EXPECT_EQ(c.pContext_ScreenIndex, 1);
    EXPECT_DOUBLE_EQ(c.getDoc()->getMonitorPixelsPerInch(), 144.0);
    // The display picture has twice the pixels of the control's free area.
    EXPECT_EQ(c.getDisplayWidth(), 800);
    EXPECT_EQ(c.getDisplayHeight(), 600);
    // No screen has index 2 or −1: a nil-object failure and no field changes.
    for (int64_t index : {int64_t(2), int64_t(-1)}) {
        EXPECT_THROW(c.PrepareForScreen(index), NilObjectException);
        EXPECT_DOUBLE_EQ(c.GetMonitorPixelsPerInch(), 144.0);
        EXPECT_DOUBLE_EQ(c.ContextScaleFactor(), 2.0);
        EXPECT_EQ(c.pContext_ScreenIndex, 1);
    }
}

// The 2 × 2 control leaves no free area, yet the display keeps one point. On screen 1 that is 1 ×
// 2 = 2 pixels each way.
TEST_F(FormattedTextViewTest, ATinyControlKeepsADisplayPictureOfOnePoint)
{
    TestControl& c = make(2, 2);
    open(c, 1);
    EXPECT_EQ(c.getDisplayWidth(), 2);
    EXPECT_EQ(c.getDisplayHeight(), 2);
}

// In edit view the page width is the display width divided by 72: 400 / 72 inches, and after
// resizing to 218, 216 / 72 = 3 inches.
TEST_F(FormattedTextViewTest, EditViewPageFollowsTheDisplayWidth)
{
    TestControl& c = make(402, 302);
    c.Mode = Mode::EditView;
    open(c, 0);
    EXPECT_DOUBLE_EQ(c.getDoc()->getPageWidth(), 400.0 / 72.0);
    c.resize(218, 302);
    EXPECT_DOUBLE_EQ(c.getDoc()->getPageWidth(), 216.0 / 72.0);
    // Normal view keeps the document's page width however narrow the control.
    c.setNormalViewMode();
    // The page size is set after the switch to normal view, so the resize to 100 points is checked
    // against 8.5 inches.
    c.setPageSize(8.5, 11);
    c.resize(100, 302);
    EXPECT_DOUBLE_EQ(c.getDoc()->getPageWidth(), 8.5);
}

// The design properties are set before Event_Open. The page height of 7 reaches the document in
// every mode, but the margins reach it only in page and normal view; edit view uses 0.06 instead.
TEST_F(FormattedTextViewTest, OpeningInEachMode)
{
    struct Case {
        Mode mode;
        double left, top; // the document's margins after Open
    };
    // A new document has margins of 1 inch; single view keeps them.
    const std::vector<Case> cases = {{Mode::PageView, 0.25, 0.5},
                                     {Mode::NormalView, 0.25, 0.5},
                                     {Mode::EditView, 0.06, 0.06},
                                     {Mode::SingleView, 1.0, 1.0}};
    for (const Case& k : cases) {
        TestControl& c = make();
        c.Mode = k.mode;
        c.PageWidth = 6;
        c.PageHeight = 7;
        c.LeftMargin = 0.25;
        c.TopMargin = 0.5;
        // Event_Open is called directly rather than through open(), so the design values set just
        // above are what it reads.
        c.Event_Open();
        EXPECT_EQ(c.Mode, k.mode);
        EXPECT_DOUBLE_EQ(c.getDoc()->getPageHeight(), 7.0) << int(k.mode);
        EXPECT_DOUBLE_EQ(c.getDoc()->getLeftMargin(), k.left) << int(k.mode);
        EXPECT_DOUBLE_EQ(c.getDoc()->getTopMargin(), k.top) << int(k.mode);
        delete control;
    }
}

TEST_F(FormattedTextViewTest, PageSizeAndMarginsChangeOnlyWhenDifferent)
{
    TestControl& c = make();
    open(c);
    c.textChanged = 0;
    const int64_t itemsAtOpen = c.getUndoManager()->undoCount();
    // These values equal the opened document's settings, so neither call adds an undo step or a
    // TextChanged, as the next two checks show.
    c.setPageSize(8.5, 11.0);
    c.setMargins(0, 0, 0, 0);
    EXPECT_EQ(c.getUndoManager()->undoCount(), itemsAtOpen);
    EXPECT_EQ(c.textChanged, 0);
    c.setMargins(0, 0, 0, 0.5);
    EXPECT_EQ(c.textChanged, 1);
    EXPECT_DOUBLE_EQ(c.getDoc()->getBottomMargin(), 0.5);
    EXPECT_EQ(c.getUndoManager()->getUndoName(), "Margins");
    c.setPageSize(5.0, 11.0);
    EXPECT_EQ(c.textChanged, 2);
    EXPECT_DOUBLE_EQ(c.getDoc()->getPageWidth(), 5.0);
    // Each real change is one undo step; undoing them gives the old settings back.
    EXPECT_EQ(c.getUndoManager()->undoCount(), itemsAtOpen + 2);
    EXPECT_EQ(c.getUndoManager()->getUndoName(), "Page Size");
    // Undo goes newest first: the page width returns to 8.5 before the bottom margin returns to 0.
    c.getUndoManager()->undo();
    EXPECT_DOUBLE_EQ(c.getDoc()->getPageWidth(), 8.5);
    c.getUndoManager()->undo();
    EXPECT_DOUBLE_EQ(c.getDoc()->getBottomMargin(), 0.0);
    // The design values are read only at Open.
    EXPECT_DOUBLE_EQ(c.PageWidth, 8.5);
    EXPECT_DOUBLE_EQ(c.BottomMargin, 0.0);
}

TEST_F(FormattedTextViewTest, AlignmentAcceptsAnyValueAndRedraws)
{
    TestControl& c = make();
    open(c);
    const int draws = c.preDisplayDraws;
    // The value 7 is stored as given. Setting it draws the display again, and the offset computed
    // for it is 0.
    c.setDisplayAlignment(FormattedText::Display_Alignment(7));
    EXPECT_EQ(c.getDisplayAlignment(), FormattedText::Display_Alignment(7));
    EXPECT_GT(c.preDisplayDraws, draws);
    EXPECT_EQ(c.calculateDisplayAlignmentOffset(c.getDisplayAlignment()), 0);
}

} // namespace
