// Tests of a page's block index, its vertical and point lookups and its first and last offsets.
#include "FTPage.h"

#include "FTLine.h"
#include "FTParagraphProxy.h"
#include "LayoutFixture.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

// A page of n one-line paragraphs, 10, 15 and 20 high in turn, under a top margin of 0.5 in.
struct PageFixture : LayoutFixture {
    // Each paragraph gets its index as absolute index and is composed before the page takes it at
    // compose position 0, so the page sees finished line heights.
    explicit PageFixture(int64_t n)
    {
        document->setTopMargin(0.5);
        for (int64_t i = 0; i < n; ++i) {
            // The run's size is also its line height here: 10, 15, 20, then 10 again for i = 3;
            // height() repeats this formula and must stay in step with it.
            auto p = paragraph({run(U"a", 10 + 5 * (i % 3))});
            p->setAbsoluteIndex(i);
            p->composeLines();
            paragraphs.push_back(p);
            page.addParagraph(p.get(), 0);
        }
    }
    static int64_t height(int64_t i) { return 10 + 5 * (i % 3); }

    // Owns the paragraphs while the page only holds raw pointers to them; declared before the
    // page, so they are destroyed after it.
    std::vector<std::shared_ptr<FTParagraph>> paragraphs;
    FTPage page{&control};
};

} // namespace

TEST(FTPage, BlockIndexOf25PiecesPerBlock)
{
    struct Case {
        int64_t n;
        std::vector<int64_t> positions;
    };
    // Sums of the 25 heights in each block: pieces 0–24 give 8 × 45 + 10 = 370, and pieces 25–49,
    // which start at 15, give 8 × 45 + 15 = 375.
    int64_t first = 0, second = 0;
    for (int64_t i = 0; i < 25; ++i) {
        first += PageFixture::height(i);
        second += PageFixture::height(i + 25);
    }
    // Up to 25 pieces make one block whose top is 0; the 26th piece opens a second block and the
    // 51st a third.
    const Case cases[] = {{0, {0}}, {1, {0}}, {25, {0}}, {26, {0, first}}, {51, {0, first, second}}};
    for (const Case& c : cases) {
        PageFixture f(c.n);
        int64_t total = 0;
        for (int64_t i = 0; i < c.n; ++i)
            total += PageFixture::height(i);
        // computePositions answers the content height, the sum of every piece's height, which is 0
        // on an empty page.
        EXPECT_EQ(f.page.computePositions(), double(total)) << c.n;
        EXPECT_EQ(f.page.positions, c.positions) << c.n;
        // The pieces' y positions start below the 0.5 in top margin, 36 points, and follow each
        // other without gaps.
        double y = 36;
        for (int64_t i = 0; i < c.n; ++i) {
            EXPECT_EQ(f.page.getParagraph(i)->getYPosition(), y) << c.n << ", piece " << i;
            y += double(PageFixture::height(i));
        }
    }
}

TEST(FTPage, VerticalLookupsAgreeWithEachOther)
{
    PageFixture f(60);
    f.page.computePositions();
    double blockTop = -1;
    // A y exactly on a block's top falls in that block and blockTop receives that top; one point
    // less falls in the block before, whose top is 0.
    EXPECT_EQ(f.page.findPositionSlot(f.page.positions[1], blockTop), 1);
    EXPECT_EQ(blockTop, double(f.page.positions[1]));
    EXPECT_EQ(f.page.findPositionSlot(f.page.positions[1] - 1, blockTop), 0);
    EXPECT_EQ(blockTop, 0);

    int64_t top = 0;
    for (int64_t i = 0; i < 60; ++i) {
        SCOPED_TRACE(i);
        // findParagraphPosition measures from the content's top, without the margin.
        EXPECT_EQ(f.page.findParagraphPosition(i), top);
        // Each piece owns the span from just below its top down to its bottom edge inclusive, so
        // top + 1 already lies in piece i and bottom + 1 in the next piece.
        EXPECT_EQ(f.page.findParagraphIndex(top + 1), i);
        const int64_t bottom = top + PageFixture::height(i);
        EXPECT_EQ(f.page.findParagraphIndex(bottom), i) << "the bottom edge belongs to the piece";
        if (i < 59) {
            EXPECT_EQ(f.page.findParagraphIndex(bottom + 1), i + 1);
        }
        top = bottom;
    }
    // Points above the content clamp to the first piece and points below it to the last; an empty
    // page answers 0.
    EXPECT_EQ(f.page.findParagraphIndex(-5), 0);
    EXPECT_EQ(f.page.findParagraphIndex(top + 100), 59);
    PageFixture empty(0);
    empty.page.computePositions();
    EXPECT_EQ(empty.page.findParagraphIndex(10), 0);
}

TEST(FTPage, TheFirstPieceNeverCountsItsSpaceBefore)
{
    PageFixture f(3);
    // The 0.5 in before piece 0 (36 points) is ignored, while the 0.25 in before piece 1 adds 18
    // points: 10 + (15 + 18) + 20 = 63.
    f.paragraphs[0]->setBeforeSpace(0.5);
    f.paragraphs[1]->setBeforeSpace(0.25);
    for (const auto& p : f.paragraphs)
        p->reset();
    EXPECT_EQ(f.page.computePositions(), 10 + (15 + 18) + 20);
    EXPECT_EQ(f.page.findParagraphIndex(11), 1) << "piece 0 is only its 10 pixels of text";
    // Piece 2 starts at 36 + 10 + 33 = 79.
    EXPECT_EQ(f.page.getParagraph(2)->getYPosition(), 36 + 10 + 33);
}

TEST(FTPage, PieceUnderAPoint)
{
    PageFixture f(30);
    f.page.computePositions();
    // One point below a piece's top lies inside it, by the ownership rule checked in the test
    // above.
    const auto yOf = [&](int64_t i) { return int64_t(f.page.getParagraph(i)->getYPosition()) + 1; };
    struct Case {
        const char* what;
        bool pageView;
        int64_t start, end;
        int64_t y;
        int64_t expected; // -1: none
    };
    const Case cases[] = {
        {"inside the visible range", false, 10, 12, yOf(11), 11},
        {"above the range walks back", false, 10, 12, yOf(3), 3},
        {"below the range walks on", false, 10, 12, yOf(20), 20},
        {"page view searches every piece", true, 10, 12, yOf(25), 25},
        {"below the last piece", true, 0, 0, 5000, -1},
        {"a stale visible range", false, 10, 30, yOf(11), -1},
    };
    // In normal view the search starts in the visible range and walks back or on from it; page
    // view ignores the range. A y below every piece, or a range ending at 30 on a page whose last
    // piece is 29, finds nothing.
    for (const Case& c : cases) {
        f.control.pageView = c.pageView;
        f.page.startParagraphNormalMode = c.start;
        f.page.endParagraphNormalMode = c.end;
        const auto found = f.page.findParagraph(0, c.y, 1.0, true);
        EXPECT_EQ(found, c.expected < 0 ? nullptr : f.page.getParagraph(c.expected)) << c.what;
    }
    PageFixture empty(0);
    EXPECT_EQ(empty.page.findParagraph(0, 0, 1.0, true), nullptr);
    // An empty page reports a point neither before nor after its pieces, whatever the y.
    EXPECT_FALSE(empty.page.isPointBeforeParagraphs(-100));
    EXPECT_FALSE(empty.page.isPointAfterParagraphs(10000));
    // The first piece's top is 36, so 35 lies before the pieces and 36 does not.
    EXPECT_TRUE(f.page.isPointBeforeParagraphs(35));
    EXPECT_FALSE(f.page.isPointBeforeParagraphs(36));
}

TEST(FTPage, BeginAndEndOffsetsOfASplitParagraph)
{
    // Five lines of five, five, five, five and four characters; this page shows lines 2 and 3.
    LayoutFixture f;
    auto p = f.paragraph({f.run(U"aaaa aaaa aaaa aaaa aaaa", 20)});
    p->setAbsoluteIndex(3);
    p->composeLines();
    FTPage page(&f.control);
    page.addParagraph(std::make_shared<FTParagraphProxy>(&f.control, p.get(), 0, 2, 3, 0));
    EXPECT_EQ(page.getBeginOffset().paragraph, 3);
    EXPECT_EQ(page.getBeginOffset().offset, 10);
    EXPECT_EQ(page.getEndOffset().offset, 19) << "one before the page break";
    EXPECT_EQ(page.getFirstLineId(), p->lines[2]->getId());
    EXPECT_EQ(page.getPageLineCount(), 2);

    // A piece holding the last line moves the end to 24, the paragraph's length.
    page.addParagraph(std::make_shared<FTParagraphProxy>(&f.control, p.get(), 0, 4, 4, 0));
    EXPECT_EQ(page.getEndOffset().offset, 24) << "the paragraph's end";
}

TEST(FTPage, RemovingPieces)
{
    PageFixture f(3);
    const auto second = f.page.getParagraph(1);
    // Indexes outside 0 to count - 1 give nullptr.
    EXPECT_EQ(f.page.getParagraph(-1), nullptr);
    EXPECT_EQ(f.page.getParagraph(3), nullptr);
    // An id that no piece has removes nothing.
    f.page.removeProxy(second->getProxyId() + 1000);
    EXPECT_EQ(f.page.getParagraphCount(), 3);
    // Removing by index shifts the later pieces down.
    f.page.removeParagraph(0);
    ASSERT_EQ(f.page.getParagraphCount(), 2);
    EXPECT_EQ(f.page.getParagraph(0), second);
    f.page.removeProxy(second->getProxyId());
    EXPECT_EQ(f.page.getParagraphCount(), 1);
    PageFixture empty(0);
    // A first line id of -1 stands for no first line.
    EXPECT_EQ(empty.page.getFirstLineId(), -1);
}

TEST(FTPage, PageMovesItsPieces)
{
    PageFixture f(0);
    // The page number is set before the pieces are added, and each added piece takes it.
    f.page.setAbsolutePage(3);
    auto p = f.paragraph({f.run(U"a")});
    p->composeLines();
    // The raw-paragraph overload takes the compose position, 4.5 here.
    f.page.addParagraph(p.get(), 4.5);
    auto moved = std::make_shared<FTParagraphProxy>(&f.control, p.get(), 0, 0, 0, 0);
    f.page.addParagraph(moved);
    EXPECT_EQ(f.page.getParagraph(0)->getPage(), 3);
    EXPECT_EQ(f.page.getParagraph(0)->getComposePosition(), 4.5);
    EXPECT_EQ(moved->getPage(), 3);
    EXPECT_TRUE(p->proxies.empty()) << "the paragraph's own list is not changed";
}
