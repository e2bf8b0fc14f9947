// Tests of page-view pagination: the cut of paragraphs into page pieces, their distribution onto pages, the
// incremental rules of which paragraphs are cut again and which pages are rebuilt, and page reuse.
#include "DocumentPagesFixture.h"

#include "FTLine.h"
#include "RuntimeException.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace {

ParagraphShape withBreak(ParagraphShape form)
{
    form.pageBreak = true;
    return form;
}

ParagraphShape withBefore(ParagraphShape form, double inches)
{
    form.before = inches;
    return form;
}

} // namespace

TEST(FTDocumentPagination, TheCut)
{
    // U = 72 points; a size-12 line is 12 points, so six lines fill a page exactly.
    ParagraphShape spaced = lines(3, 10);
    spaced.lineSpacing = 1.05; // three lines of 10.5 points: whole 31.5, cut as 10 + 10 + 10
    struct Case {
        const char* what;
        std::vector<ParagraphShape> paragraphs;
        std::string expected;
    };
    const Case cases[] = {
        {"paragraphs stack on one page", {lines(2), lines(1), lines(3)}, "0.0-1p0@0 1.0-0p0@24 2.0-2p0@36"},
        {"a paragraph filling the rest of the page exactly stays whole; nothing fits below it",
         {lines(6), lines(1)}, "0.0-5p0@0 | 1.0-0p1@0"},
        {"a line whose bottom lands on the page bottom goes to the next page",
         {lines(3), lines(4), lines(1)}, "0.0-2p0@0 1.0-1p0@36 | 1.2-3p1@0 2.0-0p1@24"},
        {"a paragraph taller than a page is cut over pages, each later piece at 0",
         {lines(15), lines(1)}, "0.0-4p0@0 | 0.5-9p1@0 | 0.10-14p2@0 1.0-0p2@60"},
        {"when not even the first line fits below the text, the whole paragraph moves",
         {lines(5), lines(2), lines(1)}, "0.0-4p0@0 | 1.0-1p1@0 2.0-0p1@24"},
        {"a page break starts a new page on a nearly empty one and drops the space before",
         {lines(1), withBefore(withBreak(lines(1)), 0.25), lines(1)}, "0.0-0p0@0 | 1.0-0p1@0 2.0-0p1@12"},
        {"a paragraph moved to the top of a page keeps its space before",
         {lines(5), withBefore(lines(1), 0.25), lines(1)}, "0.0-4p0@0 | 1.0-0p1@0 2.0-0p1@30"},
        {"a first line taller than the page takes a page of its own at the top of the text",
         {lines(1, 80), lines(1)}, "0.0-0p0@0 | 1.0-0p1@0"},
        {"a first line taller than the page after text: own page, the next paragraph after it",
         {lines(1), lines(1, 80), lines(1)}, "0.0-0p0@0 | 1.0-0p1@0 | 2.0-0p2@0"},
        {"a page-break paragraph after a page-high line does not leave an empty page",
         {lines(1, 80), withBreak(lines(1))}, "0.0-0p0@0 | 1.0-0p1@0"},
        {"a single piece placed below text counts from where it was placed",
         {lines(1, 41), spaced, lines(1, 10)}, "0.0-0p0@0 1.0-2p0@41 | 2.0-0p1@0"},
    };
    for (const Case& c : cases) {
        PagesFixture f;
        f.add(c.paragraphs);
        f.doc.composePageViewPages();
        EXPECT_EQ(f.dump(), c.expected) << c.what;
        f.expectConsistent(c.what);
    }
}

TEST(FTDocumentPagination, ALineTallerThanThePageInsideAParagraphGetsItsOwnPageAndTheRestFollow)
{
    // Given a paragraph of two size-12 lines, one size-80 line and two size-12 lines after some text.
    PagesFixture f;
    f.add({lines(1)});
    f.doc.addNewParagraph(nullptr);
    FTParagraph& p = f.paragraph(1);
    f.shape(p, lines(1));
    p.clearItems(-1);
    for (const auto& [text, size] : std::vector<std::pair<std::u32string, int64_t>>{
             {U"aaaaaa aaaaaa ", 12}, {U"a ", 80}, {U"aaaaaa aaaaaa", 12}}) {
        auto run = std::make_shared<FTStyleRun>(&f.control, text, true, -1);
        run->setFontSize(size);
        p.addObjectFast(run);
    }
    p.updatePositions(true);
    p.makeDirty();

    f.doc.composePageViewPages();

    // Then no line is left without a piece: the tall line stands alone and the lines after it follow.
    ASSERT_EQ(p.getLineCount(), 5);
    EXPECT_EQ(f.dump(), "0.0-0p0@0 1.0-1p0@12 | 1.2-2p1@0 | 1.3-4p2@0");
    f.expectConsistent("tall line inside a paragraph");
}

TEST(FTDocumentPagination, IncrementalRules)
{
    // Twenty paragraphs of three lines: two to a page, pages 0..9; paragraph 8 starts page 4.
    struct Case {
        const char* what;
        std::function<void(PagesFixture&, std::vector<ParagraphShape>&)> edit;
        std::vector<int64_t> recut;
        std::vector<int64_t> keptPages;
    };
    auto range = [](int64_t a, int64_t b) {
        std::vector<int64_t> v;
        for (int64_t i = a; i <= b; ++i)
            v.push_back(i);
        return v;
    };
    const Case cases[] = {
        {"same height and lines: only the dirty paragraph, pages two before to two after",
         [](PagesFixture& f, std::vector<ParagraphShape>&) { f.paragraph(8).makeDirty(); }, {8}, {0, 1, 7, 8, 9}},
        {"two dirty paragraphs: everything between them is cut again",
         [](PagesFixture& f, std::vector<ParagraphShape>&) {
             f.paragraph(12).makeDirty();
             f.paragraph(4).makeDirty();
         },
         range(4, 12), {9}},
        {"a paragraph that grows: cut to the end, pages from two before rebuilt",
         [](PagesFixture& f, std::vector<ParagraphShape>& shapes) {
             shapes[8].lines = 4;
             f.shape(f.paragraph(8), shapes[8]);
         },
         range(8, 19), {0, 1}},
        {"all pages dirty without a dirty paragraph: everything from paragraph 0",
         [](PagesFixture& f, std::vector<ParagraphShape>&) { f.doc.markAllPagesDirty(); }, range(0, 19), {}},
        {"all pages dirty with a dirty paragraph: from that paragraph to the end",
         [](PagesFixture& f, std::vector<ParagraphShape>&) {
             f.doc.markAllPagesDirty();
             f.paragraph(8).makeDirty();
         },
         range(8, 19), {0, 1}},
        {"only a key past the last paragraph: paragraph 0 alone, pages 0..2",
         [](PagesFixture& f, std::vector<ParagraphShape>&) { f.doc.dirtyIndexes->insert(25); }, {0},
         range(3, 9)},
        {"a page break set without a change of height moves what follows: the cut goes on to the end",
         [](PagesFixture& f, std::vector<ParagraphShape>& shapes) {
             shapes[9].pageBreak = true;
             f.shape(f.paragraph(9), shapes[9]);
         },
         range(9, 19), {0, 1, 2}},
    };
    for (const Case& c : cases) {
        PagesFixture f;
        std::vector<ParagraphShape> shapes(20, lines(3));
        f.add(shapes);
        f.doc.composePageViewPages();
        ASSERT_EQ(f.doc.getNumberOfPages(), 10);
        const auto ids = f.pieceIds();
        f.markPages();

        c.edit(f, shapes);
        f.doc.composePageViewPages();

        EXPECT_EQ(f.recut(ids), c.recut) << c.what;
        EXPECT_EQ(f.keptPages(), c.keptPages) << c.what;
        EXPECT_FALSE(f.doc.allPagesDirty) << c.what;
        EXPECT_FALSE(f.doc.hasDirtyParagraphs()) << c.what;
        EXPECT_EQ(f.dump(), freshDump(shapes)) << c.what;
        f.expectConsistent(c.what);
    }
}

TEST(FTDocumentPagination, NothingDirtyDoesNothing)
{
    PagesFixture f;
    f.add({lines(3), lines(3)});
    f.doc.composePageViewPages();
    const auto ids = f.pieceIds();
    f.markPages();
    f.doc.composePageViewPages();
    EXPECT_TRUE(f.recut(ids).empty());
    EXPECT_EQ(f.keptPages(), (std::vector<int64_t>{0}));
}

TEST(FTDocumentPagination, ShrinkingTextDropsTheTrailingPages)
{
    PagesFixture f;
    std::vector<ParagraphShape> shapes(20, lines(3));
    f.add(shapes);
    f.doc.composePageViewPages();
    ASSERT_EQ(f.doc.getNumberOfPages(), 10);
    const std::shared_ptr<FTPage> dropped = f.doc.getPage(9);

    for (int64_t i = 4; i < 20; ++i) {
        shapes[size_t(i)].lines = 1;
        f.shape(f.paragraph(i), shapes[size_t(i)]);
    }
    f.doc.composePageViewPages();

    EXPECT_EQ(f.dump(), freshDump(shapes));
    EXPECT_EQ(f.doc.getNumberOfPages(), 5); // pages 2..4 hold six one-line paragraphs each
    EXPECT_EQ(dropped->getParagraphCount(), 0); // cleared on its way out
    f.expectConsistent("shrunk");
}

// Seeded random edits of line counts, page breaks and spacing, composed incrementally, always give the pages
// of a composition from scratch.
TEST(FTDocumentPagination, IncrementalEqualsFromScratch)
{
    std::mt19937 random(20261214);
    PagesFixture f;
    std::vector<ParagraphShape> shapes(24, lines(2));
    f.add(shapes);
    f.doc.composePageViewPages();
    for (int step = 0; step < 150; ++step) {
        const int edits = 1 + int(random() % 3);
        for (int e = 0; e < edits; ++e) {
            const size_t i = random() % shapes.size();
            ParagraphShape& form = shapes[i];
            switch (random() % 4) {
            case 0:
                form.lines = 1 + int64_t(random() % 9);
                break;
            case 1:
                form.pageBreak = i > 0 && !form.pageBreak; // the first paragraph never carries one
                break;
            case 2:
                form.before = form.before > 0 ? 0 : 0.25;
                break;
            default:
                form.size = form.size == 12 ? 10 : 12;
                break;
            }
            f.shape(f.paragraph(int64_t(i)), form);
        }
        if (random() % 10 == 0)
            f.doc.markAllPagesDirty();
        f.doc.composePageViewPages();
        const std::string what = "step " + std::to_string(step);
        ASSERT_EQ(f.dump(), freshDump(shapes)) << what;
        f.expectConsistent(what);
    }
}

TEST(FTDocumentPagination, ComposePartialRecutsAndRedistributesEverything)
{
    PagesFixture f;
    std::vector<ParagraphShape> shapes(8, lines(3));
    f.add(shapes);
    f.doc.composePageViewPages();
    const auto ids = f.pieceIds();
    f.markPages();

    f.doc.composePartial();

    EXPECT_EQ(f.recut(ids).size(), 8u);
    EXPECT_TRUE(f.keptPages().empty());
    EXPECT_EQ(f.dump(), freshDump(shapes));
}

TEST(FTDocumentPagination, FindStartParagraph)
{
    // Pages: 0 {p0, p1}, 1 {p1 continued, p2}, 2 {p3 (15 lines)}, 3 {p3}, 4 {p3, p4}.
    PagesFixture f;
    f.add({lines(3), lines(6), lines(2), lines(15), lines(1)});
    f.doc.composePageViewPages();
    ASSERT_EQ(f.dump(), "0.0-2p0@0 1.0-1p0@36 | 1.2-5p1@0 2.0-1p1@48 | 3.0-4p2@0 | 3.5-9p3@0 | "
                        "3.10-14p4@0 4.0-0p4@60");
    struct Case {
        int64_t page, expected;
    };
    // The paragraph just before the first one with a piece on the page; 0 when that is paragraph 0.
    const Case cases[] = {{0, 0}, {1, 0}, {2, 2}, {3, 2}, {4, 2}, {5, 4}, {40, 4}, {-3, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(f.doc.findStartParagraph(c.page), c.expected) << c.page;

    PagesFixture empty;
    EXPECT_EQ(empty.doc.findStartParagraph(0), 0);
}

TEST(FTDocumentPagination, AddNewPage)
{
    // No pages: page 0 comes from the host's NewPage event, or is a plain page without a handler.
    {
        PagesFixture f;
        f.control.hostPage = std::make_shared<FTPage>(&f.control);
        const auto page = f.doc.addNewPage(0, false);
        EXPECT_EQ(page, f.control.hostPage);
        EXPECT_EQ(page->getAbsolutePage(), 0);
        EXPECT_EQ(f.doc.getNumberOfPages(), 1);
    }
    {
        PagesFixture f;
        const auto page = f.doc.addNewPage(0, false);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->getAbsolutePage(), 0);
        // Asking far beyond the end gives the next index.
        const auto next = f.doc.addNewPage(5, false);
        EXPECT_EQ(next->getAbsolutePage(), 1);
        EXPECT_EQ(f.doc.getNumberOfPages(), 2);
        EXPECT_THROW(f.doc.addNewPage(-1, false), OutOfBoundsException);
    }

    // Existing pages: 0 {p0 p1}, 1 {p2 p3}, 2 {p4}.
    PagesFixture f;
    f.add({lines(3), lines(3), lines(3), lines(3), lines(3)});
    f.doc.composePageViewPages();
    ASSERT_EQ(f.doc.getNumberOfPages(), 3);
    const auto pageOf = [&](int64_t n) { return f.doc.getPage(n); };

    // Page 1 ends with p3's last line and page 2 starts with p4's first: it can stay.
    EXPECT_EQ(f.doc.addNewPage(1, false), nullptr);
    EXPECT_EQ(pageOf(1)->getParagraphCount(), 2);
    // Forced, it is cleared all the same.
    EXPECT_EQ(f.doc.addNewPage(1, true), pageOf(1));
    EXPECT_EQ(pageOf(1)->getParagraphCount(), 0);

    // Once page 2 starts with another line, page 1 cannot stay.
    f.doc.markAllPagesDirty();
    f.doc.composePageViewPages();
    ASSERT_EQ(pageOf(1)->getParagraphCount(), 2);
    pageOf(2)->paragraphs.insert(pageOf(2)->paragraphs.begin(), pageOf(0)->paragraphs.front());
    EXPECT_EQ(f.doc.addNewPage(1, false), pageOf(1));
    EXPECT_EQ(pageOf(1)->getParagraphCount(), 0);

    // Page 0, and the last page (no next page), are cleared and returned.
    EXPECT_EQ(f.doc.addNewPage(0, false), pageOf(0));
    EXPECT_EQ(pageOf(0)->getParagraphCount(), 0);
    EXPECT_EQ(f.doc.addNewPage(2, false), pageOf(2));
    EXPECT_EQ(pageOf(2)->getParagraphCount(), 0);
    EXPECT_EQ(f.doc.getNumberOfPages(), 3);
}
