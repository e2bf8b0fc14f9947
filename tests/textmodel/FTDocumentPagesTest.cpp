// Tests of the document's composition entry points: laying out the dirty paragraphs, the one page of the
// normal views, the scale handling around a composition, the page lookups, the visible-page marking and audit.
#include "DocumentPagesFixture.h"

#include "FTLine.h"
#include "RuntimeException.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

std::vector<int64_t> lineIds(FTParagraph& p)
{
    std::vector<int64_t> ids;
    for (const auto& line : p.lines)
        ids.push_back(line->getId());
    return ids;
}

} // namespace

TEST(FTDocumentPages, ANewDocumentHasNoPages)
{
    FakeControl control;
    FTDocument doc(&control, Color::white());
    control.doc = &doc;
    EXPECT_EQ(doc.getNumberOfPages(), 0);
    EXPECT_EQ(doc.getPage(0), nullptr);
    EXPECT_EQ(doc.getPage(-1), nullptr);
}

TEST(FTDocumentPages, ComposeParagraphsReportsTheRangeAndWhetherHeightsChanged)
{
    struct Case {
        const char* what;
        std::function<void(PagesFixture&)> edit;
        int64_t first, last;
        bool changed;
    };
    const Case cases[] = {
        {"nothing dirty gives 0..0", [](PagesFixture&) {}, 0, 0, false},
        {"a key past the last paragraph is dropped and gives 0..0",
         [](PagesFixture& f) { f.doc.dirtyIndexes->insert(9); }, 0, 0, false},
        {"laid out again with the same lines and height", [](PagesFixture& f) { f.paragraph(2).makeDirty(); }, 2, 2,
         false},
        {"a line more", [](PagesFixture& f) { f.shape(f.paragraph(2), lines(3)); }, 2, 2, true},
        {"the same line count at another height", [](PagesFixture& f) { f.shape(f.paragraph(2), lines(2, 10)); }, 2,
         2, true},
        {"the smallest and largest dirty index",
         [](PagesFixture& f) {
             f.paragraph(3).makeDirty();
             f.paragraph(1).makeDirty();
         },
         1, 3, false},
    };
    for (const Case& c : cases) {
        PagesFixture f;
        f.add({lines(2), lines(2), lines(2), lines(2)});
        f.doc.composePageViewPages();
        c.edit(f);
        int64_t first = -5;
        int64_t last = -5;
        bool changed = !c.changed;
        f.doc.composeParagraphs(first, last, changed);
        EXPECT_EQ(first, c.first) << c.what;
        EXPECT_EQ(last, c.last) << c.what;
        EXPECT_EQ(changed, c.changed) << c.what;
        EXPECT_FALSE(f.doc.hasDirtyParagraphs()) << c.what;
    }
}

TEST(FTDocumentPages, ComposeParagraphsLaysOutOnlyParagraphsThatAreDirtyThemselves)
{
    PagesFixture f;
    f.add({lines(2), lines(2)});
    f.doc.composePageViewPages();
    const auto before = lineIds(f.paragraph(1));

    // The index is in the set but the paragraph's own flag is clear.
    f.doc.dirtyIndexes->insert(1);
    int64_t first = 0;
    int64_t last = 0;
    bool changed = false;
    f.doc.composeParagraphs(first, last, changed);

    EXPECT_EQ(first, 1);
    EXPECT_EQ(lineIds(f.paragraph(1)), before);
}

TEST(FTDocumentPages, AFirstParagraphWithAPageBreakGetsAnEmptyParagraphBeforeIt)
{
    PagesFixture f;
    ParagraphShape broken = lines(1);
    broken.pageBreak = true;
    f.add({broken, lines(1)});
    f.doc.compose();
    ASSERT_EQ(f.doc.getParagraphCount(), 3);
    EXPECT_FALSE(f.paragraph(0).getPageBreak());
    EXPECT_EQ(f.dump(), "0.0-0p0@0 | 1.0-0p1@0 2.0-0p1@12");
}

TEST(FTDocumentPages, NormalViewIsOnePageWithOneWholePiecePerParagraph)
{
    PagesFixture f(false);
    f.add({lines(2), lines(1), lines(3)});
    f.doc.compose();

    EXPECT_EQ(f.dump(), "0.0-1p0@-1 1.0-0p0@-1 2.0-2p0@-1");
    // 24 + 12 + 36 points at scale 1, over 72 pixels to the inch.
    EXPECT_DOUBLE_EQ(f.doc.getPageHeightLength(), 72);
    EXPECT_EQ(f.control.scaleCalls, (std::vector<std::pair<double, bool>>{{1.0, false}, {1.0, false}}));

    // Only the dirty paragraph gets a new piece; page 0 is made anew from the pieces.
    const auto ids = f.pieceIds();
    const std::shared_ptr<FTPage> page = f.doc.getPage(0);
    f.paragraph(1).makeDirty();
    f.doc.compose();
    EXPECT_EQ(f.recut(ids), (std::vector<int64_t>{1}));
    EXPECT_NE(f.doc.getPage(0), page);
    EXPECT_EQ(f.dump(), "0.0-1p0@-1 1.0-0p0@-1 2.0-2p0@-1");
}

TEST(FTDocumentPages, NormalViewWithNothingDirtyKeepsThePageButMeasuresAgain)
{
    PagesFixture f(false);
    f.add({lines(2), lines(1), lines(3)});
    f.doc.compose();
    const auto ids = f.pieceIds();
    const std::shared_ptr<FTPage> page = f.doc.getPage(0);

    // Zoomed to 2: lines are still laid out at 1, but the page is measured at the display scale.
    f.control.displayScale = 2.0;
    f.control.scaleCalls.clear();
    f.doc.compose();

    EXPECT_EQ(f.doc.getPage(0), page);
    EXPECT_TRUE(f.recut(ids).empty());
    EXPECT_EQ(f.control.scaleCalls, (std::vector<std::pair<double, bool>>{{1.0, false}, {2.0, false}}));
    EXPECT_EQ(f.doc.getPageHeightLength(), 144);
}

TEST(FTDocumentPages, NormalViewWithoutAPageMakesPageZeroAgain)
{
    // Without the rebuild the measurement would read a page 0 that does not exist.
    PagesFixture f(false);
    f.add({lines(2), lines(1)});
    f.doc.compose();
    f.doc.clearPages();
    ASSERT_FALSE(f.doc.hasDirtyParagraphs());

    f.doc.compose();

    EXPECT_EQ(f.dump(), "0.0-1p0@-1 1.0-0p0@-1");
    EXPECT_EQ(f.doc.getPageHeightLength(), 36);
}

TEST(FTDocumentPages, PageViewComposeRestoresTheScaleAndInvalidatesTheBackgroundOnlyWhenPagesChange)
{
    PagesFixture f;
    f.add({lines(3)});
    f.control.displayScale = 1.5;
    f.doc.compose();
    EXPECT_EQ(f.control.scaleCalls, (std::vector<std::pair<double, bool>>{{1.0, false}, {1.5, false}}));
    EXPECT_EQ(f.control.displayScale, 1.5);
    EXPECT_EQ(f.control.backgroundInvalidations, 1); // none → one page

    f.shape(f.paragraph(0), lines(4));
    f.doc.compose();
    EXPECT_EQ(f.control.backgroundInvalidations, 1); // still one page

    f.shape(f.paragraph(0), lines(9));
    f.doc.compose();
    EXPECT_EQ(f.doc.getNumberOfPages(), 2);
    EXPECT_EQ(f.control.backgroundInvalidations, 2);
}

TEST(FTDocumentPages, ComposeGivesAnUnsetCaretTheStartAndFindsItsPiece)
{
    PagesFixture f;
    f.add({lines(8), lines(1)});
    f.doc.getInsertionPoint()->reset();
    f.doc.compose();
    const FTInsertionOffset at = f.doc.getInsertionOffset();
    EXPECT_EQ(at.paragraph, 0);
    EXPECT_EQ(at.offset, 0);
    EXPECT_EQ(f.doc.getInsertionPoint()->currentProxyParagraph, f.paragraph(0).getProxyItem(0)->getProxyId());

    // A caret on the second piece of a cut paragraph finds that piece again after the paragraph is cut anew.
    f.doc.setInsertionPoint(int64_t(0), int64_t(45), false);
    f.shape(f.paragraph(0), lines(8));
    f.doc.compose();
    EXPECT_EQ(f.doc.getInsertionPoint()->currentProxyParagraph, f.paragraph(0).getProxyItem(1)->getProxyId());
}

TEST(FTDocumentPages, PageLookups)
{
    // Page view: pages 216 pixels high (3 in at 72 ppi) with 10 pixels between them.
    PagesFixture f;
    f.add({lines(6), lines(6), lines(6)});
    f.doc.compose();
    ASSERT_EQ(f.doc.getNumberOfPages(), 3);
    EXPECT_EQ(f.doc.getPage(3), nullptr);
    EXPECT_EQ(f.doc.getPage(2), f.doc.pages[2]);

    EXPECT_EQ(f.doc.getPageTop(2, 1.0), 452);
    EXPECT_EQ(f.doc.getPageTop(3, 0.5), 354);
    EXPECT_EQ(f.doc.getPageTop(1, 1.25), 280);
    EXPECT_EQ(f.doc.getStartOfPageDistance(2), 452);
    EXPECT_DOUBLE_EQ(f.doc.getTotalPageLength(), 678);
    f.control.displayScale = 1.5;
    EXPECT_EQ(f.doc.getStartOfPageDistance(2), 668);
    EXPECT_DOUBLE_EQ(f.doc.getTotalPageLength(), 1002);
    f.control.displayScale = 1.0;

    struct Visible {
        int64_t page, top, height;
        bool expected;
    };
    const Visible cases[] = {
        {1, 226, 100, true}, {1, -226, 100, true}, {0, 226, 100, false},
        {2, 226, 100, false}, {2, 226, 300, true}, {0, 0, 0, true},
    };
    for (const Visible& c : cases)
        EXPECT_EQ(f.doc.isPageVisible(c.page, c.top, c.height), c.expected) << c.page << " " << c.top;

    // Normal view: the margins at the scale, the page at no more than scale 1.
    PagesFixture n(false);
    n.doc.setNormalViewLength(5); // 360 pixels
    n.control.displayScale = 2.0;
    EXPECT_DOUBLE_EQ(n.doc.getTotalPageLength(), 2 * 72 * 2 + 360);
    n.control.displayScale = 0.5;
    EXPECT_DOUBLE_EQ(n.doc.getTotalPageLength(), 2 * 72 * 0.5 + 0.5 * 360);
}

TEST(FTDocumentPages, FindParagraphPage)
{
    // Paragraph 1 is cut: lines 0-1 on page 0, lines 2-3 on page 1; seven characters a line.
    PagesFixture f;
    f.add({lines(3), lines(4), lines(6)});
    f.doc.compose();
    ASSERT_EQ(f.dump(), "0.0-2p0@0 1.0-1p0@36 | 1.2-3p1@0 2.0-2p1@24 | 2.3-5p2@0");
    FTParagraph& p = f.paragraph(1);
    struct Case {
        int64_t offset;
        bool bias;
        int64_t near, expected;
    };
    const Case cases[] = {
        {0, false, -1, 0}, {14, true, -1, 1}, {14, false, -1, 0}, {27, false, -1, 1}, {14, true, 0, 1},
        {14, true, 2, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(f.doc.findParagraphPage(&p, c.offset, c.bias, c.near), c.expected) << c.offset << " " << c.near;

    // The id decides, not the object; a paragraph on no page and none give 0.
    const std::shared_ptr<FTParagraph> copy = p.clone(false);
    copy->makeDirty();
    copy->composeLines();
    EXPECT_EQ(f.doc.findParagraphPage(copy.get(), 27, false, -1), 1);
    FTParagraph stranger(&f.control, 0, int64_t(0));
    EXPECT_EQ(f.doc.findParagraphPage(&stranger, 0, false, -1), 0);
    EXPECT_EQ(f.doc.findParagraphPage(nullptr, 0, false, -1), 0);

    // With a hint, the pages around it are searched first.
    f.doc.pages[2]->paragraphs.push_back(f.paragraph(0).getProxyItem(0));
    EXPECT_EQ(f.doc.findParagraphPage(&f.paragraph(0), 0, false, -1), 0);
    EXPECT_EQ(f.doc.findParagraphPage(&f.paragraph(0), 0, false, 2), 2);
    EXPECT_EQ(f.doc.findParagraphPage(&f.paragraph(0), 0, false, 0), 0);
}

TEST(FTDocumentPages, ScaleMarksEveryParagraphDirty)
{
    PagesFixture f;
    f.add({lines(1), lines(1), lines(1)});
    f.doc.compose();
    ASSERT_FALSE(f.doc.hasDirtyParagraphs());
    f.doc.scale();
    EXPECT_EQ(f.doc.getDirtyIndexes(), (std::vector<int64_t>{0, 1, 2}));
    EXPECT_TRUE(f.paragraph(2).isDirty());
}

TEST(FTDocumentPages, ClearingPagesAndPieces)
{
    PagesFixture f;
    f.add({lines(6), lines(6)});
    f.doc.compose();
    const std::shared_ptr<FTPage> page = f.doc.getPage(1);

    f.doc.clearPages();
    EXPECT_EQ(f.doc.getNumberOfPages(), 0);
    EXPECT_EQ(page->getParagraphCount(), 0);
    EXPECT_EQ(f.paragraph(1).getProxyItemCount(), 1); // the pieces stay with their paragraphs

    f.doc.clearParagraphProxies();
    EXPECT_EQ(f.paragraph(0).getProxyItemCount(), 0);
    EXPECT_EQ(f.paragraph(1).getProxyItemCount(), 0);
}

TEST(FTDocumentPages, MarkAllVisibleParagraphsDirty)
{
    // Three pages of two paragraphs; the display shows page 1 (from 226, 100 pixels high).
    struct Case {
        int64_t y, before, after;
        std::vector<int64_t> dirty;
    };
    const Case cases[] = {
        {226, 0, 0, {2, 3}},          {226, 1, 1, {0, 1, 2, 3, 4, 5}}, {226, 5, 0, {0, 1, 2, 3}},
        {226, 0, 5, {2, 3, 4, 5}},    {-226, 0, 0, {2, 3}},            {400, 0, 0, {2, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        PagesFixture f;
        f.add(std::vector<ParagraphShape>(6, lines(3)));
        f.doc.compose();
        ASSERT_EQ(f.doc.getNumberOfPages(), 3);
        f.control.yDisplayPosition = c.y;
        f.control.displayHeight = 100;
        f.doc.markAllVisibleParagraphsDirty(c.before, c.after);
        EXPECT_EQ(f.doc.getDirtyIndexes(), c.dirty) << c.y << " " << c.before << " " << c.after;
    }

    // Normal view marks the range its last drawing found visible.
    PagesFixture n(false);
    n.add(std::vector<ParagraphShape>(4, lines(1)));
    n.doc.compose();
    n.doc.getPage(0)->startParagraphNormalMode = 1;
    n.doc.getPage(0)->endParagraphNormalMode = 2;
    n.doc.markAllVisibleParagraphsDirty(0, 0);
    EXPECT_EQ(n.doc.getDirtyIndexes(), (std::vector<int64_t>{1, 2}));

    // Without pages: nothing in page view, an out-of-bounds error in the others.
    PagesFixture emptyPage;
    EXPECT_NO_THROW(emptyPage.doc.markAllVisibleParagraphsDirty(1, 1));
    PagesFixture emptyNormal(false);
    EXPECT_THROW(emptyNormal.doc.markAllVisibleParagraphsDirty(1, 1), OutOfBoundsException);
}

TEST(FTDocumentPages, AuditWalksParagraphsAndPages)
{
    PagesFixture f;
    f.add({lines(8), lines(1)});
    f.doc.compose();
    EXPECT_NO_THROW(f.doc.audit());

    // A paragraph without pieces shows as an error.
    f.paragraph(1).clearProxies(-1);
    EXPECT_THROW(f.doc.audit(), OutOfBoundsException);
    f.doc.compose(); // nothing dirty: the piece is not made again
    f.doc.markAllPagesDirty();
    f.doc.compose();
    EXPECT_NO_THROW(f.doc.audit());

    f.doc.pages.push_back(nullptr);
    EXPECT_THROW(f.doc.audit(), NilObjectException);
}
