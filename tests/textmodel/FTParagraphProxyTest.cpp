// Tests of a page piece's placement, height, point tests and offset lookup.
#include "FTParagraphProxy.h"

#include "FTLine.h"
#include "FTPage.h"
#include "LayoutFixture.h"

#include <gtest/gtest.h>

namespace {

using Align = FTParagraph::Alignment_Type;

// Five lines of height 20 ("aaaa " four times, then "aaaa"), as if drawn from `top` one below another.
std::shared_ptr<FTParagraph> drawnLines(LayoutFixture& f, int64_t top, Align alignment = Align::Left)
{
    auto p = f.paragraph({f.run(U"aaaa aaaa aaaa aaaa aaaa", 20)});
    p->setAlignment(alignment);
    p->composeLines();
    for (int64_t i = 0; i < p->getLineCount(); ++i) {
        p->lines[size_t(i)]->setTop(top + 20 * i);
        p->lines[size_t(i)]->setBottom(top + 20 * i + 20);
    }
    return p;
}

} // namespace

TEST(FTParagraphProxy, Accessors)
{
    LayoutFixture f;
    auto p = drawnLines(f, 0);
    FTParagraphProxy piece(&f.control, p.get(), -1, 3, 5, 7.5);
    EXPECT_EQ(piece.getPage(), 0) << "a negative page leaves page 0";
    EXPECT_EQ(piece.getLineCount(), 3);
    int64_t s = 0, e = 0;
    piece.getStartAndEndLines(s, e);
    EXPECT_EQ(s, 3);
    EXPECT_EQ(e, 5);
    // A y position of 12.9 reads back as 12 from getParagraphStart, so the fraction is dropped.
    piece.setYPosition(12.9);
    EXPECT_EQ(piece.getParagraphStart(), 12);
    EXPECT_EQ(piece.getParentId(), p->getId());
    // The absolute page comes from the attached FTPage, not from the page number given to the
    // constructor.
    FTPage page(&f.control);
    page.setAbsolutePage(4);
    piece.setPage(&page);
    EXPECT_EQ(piece.getAbsolutePage(), 4);
}

TEST(FTParagraphProxy, HeightIsCachedAtScaleOneForItsFlag)
{
    LayoutFixture f;
    auto p = f.paragraph({f.run(U"aaaa aaaa", 10)});
    p->setBeforeSpace(0.5); // 36 points
    p->setAfterSpace(0.25); // 18 points
    p->composeLines();
    ASSERT_EQ(p->getLineCount(), 1);
    FTParagraphProxy piece(&f.control, p.get(), 0, 0, 0, 0);
    // At scale 1 the before space 36, the single 10-high line and the after space 18 add up to 64,
    // and that total is kept for the true flag.
    EXPECT_EQ(piece.getHeight(true, 1.0), 64);
    // A changed space after shows only where the cache is not used.
    p->setAfterSpace(0.5);
    p->reset();
    EXPECT_EQ(piece.getHeight(true, 1.0), 64) << "served from the cache";
    // The false flag counts the 10-high line and 36 of space, 46, so only one of the two spaces
    // (now both 36) enters this result.
    EXPECT_EQ(piece.getHeight(false, 1.0), 46) << "the other flag is computed afresh";
    EXPECT_EQ(piece.getHeight(true, 1.0), 64) << "and leaves the cache alone";
    // At scale 1.5 the fresh total 36 + 10 + 36 = 82 is scaled to 123 and floored.
    EXPECT_EQ(piece.getHeight(true, 1.5), std::floor(82 * 1.5)) << "other scales are never cached";
}

TEST(FTParagraphProxy, PointTestsAreInclusive)
{
    LayoutFixture f;
    auto p = drawnLines(f, 0); // 100 high, wrap width 90
    FTParagraphProxy piece(&f.control, p.get(), 0, 0, 4, 0);
    piece.setXPosition(5);
    piece.setYPosition(10);
    struct Case {
        int64_t x, y;
        bool yOnly, inside;
    };
    // The piece spans x 5 to 95 (x position plus the 90 wrap width) and y 10 to 110 (y position
    // plus five 20-high lines); both edges count as inside and one past either edge is outside,
    // while with yOnly set an x of 500 is ignored.
    const Case cases[] = {{5, 10, false, true},  {95, 110, false, true}, {4, 50, false, false},
                          {96, 50, false, false}, {50, 9, false, false},  {50, 111, false, false},
                          {500, 110, true, true}, {500, 111, true, false}};
    for (const Case& c : cases)
        EXPECT_EQ(piece.isPointInParagraph(true, c.x, c.y, c.yOnly, 1.0), c.inside) << c.x << ", " << c.y;
    // Before-ness is strict: y 9 lies before the piece but its own top edge 10 does not, and
    // after-ness starts only at 111, one past the bottom.
    EXPECT_TRUE(piece.isPointBeforeParagraph(9));
    EXPECT_FALSE(piece.isPointBeforeParagraph(10));
    EXPECT_FALSE(piece.isPointAfterParagraph(true, 110));
    EXPECT_TRUE(piece.isPointAfterParagraph(true, 111));

    // After clear() the piece answers false to every point test, even far below it.
    piece.clear();
    EXPECT_FALSE(piece.isPointInParagraph(true, 50, 50, true, 1.0)) << "a detached piece holds nothing";
    EXPECT_FALSE(piece.isPointAfterParagraph(true, 1000));
}

TEST(FTParagraphProxy, LineHeightToOffset)
{
    // A piece continuing the paragraph over lines 2..4 (offsets 10..15, 15..20, 20..24).
    LayoutFixture f;
    auto p = drawnLines(f, 0);
    FTParagraphProxy piece(&f.control, p.get(), 1, 2, 4, 0);
    struct Case {
        int64_t offset;
        double top, bottom;
    };
    const Case cases[] = {{12, 0, 20}, {15, 20, 40}, {24, 40, 60}, {99, 40, 60}};
    for (const Case& c : cases) {
        // The true flag asks for the line's top and false for its bottom, each multiplied by the
        // scale 2.0.
        EXPECT_EQ(piece.findLineHeightToOffset(c.offset, true, 2.0), 2 * c.top) << c.offset;
        EXPECT_EQ(piece.findLineHeightToOffset(c.offset, false, 2.0), 2 * c.bottom) << c.offset;
    }
}

TEST(FTParagraphProxy, OffsetUnderAPoint)
{
    // Lines drawn from y 10, 20 high; the text starts at x 5. Size-20 characters are 20 wide.
    struct Case {
        const char* what;
        Align alignment;
        double firstIndent;
        int64_t firstLine;
        int64_t x, y;
        int64_t offset;
        bool bias;
    };
    const Case cases[] = {
        {"below the piece: after the end mark", Align::Left, 0, 0, 50, 500, 25, false},
        {"below a first piece of a split paragraph too", Align::Left, 0, 0, 50, 500, 25, false},
        {"above a piece opening the paragraph", Align::Left, 0, 0, 50, 2, 0, true},
        {"on the second character's near half", Align::Left, 0, 0, 5 + 29, 35, 5 + 1, false},
        {"on the second character's middle", Align::Left, 0, 0, 5 + 30, 35, 5 + 2, false},
        {"left of an indented first line", Align::Left, 0.25, 0, 5 + 10, 15, 0, true},
        {"inside an indented first line", Align::Left, 0.25, 0, 5 + 18 + 21, 15, 1, false},
        {"alignment 0 hit-tests as Left", Align::None, 0.25, 0, 5 + 18 + 21, 15, 1, false},
        {"a continuing piece from line 2", Align::Left, 0, 2, 5 + 41, 55, 12, false},
    };
    for (const Case& c : cases) {
        LayoutFixture f;
        auto p = drawnLines(f, 10, c.alignment);
        p->setFirstIndent(c.firstIndent);
        p->reset();
        FTParagraphProxy piece(&f.control, p.get(), 0, c.firstLine, c.firstLine == 0 ? 1 : 4, 0);
        piece.setXPosition(5);
        piece.setYPosition(10);
        // bias is seeded with the opposite of the expected value so the check below shows
        // findOffset wrote it.
        bool bias = !c.bias;
        int64_t s = 0, e = 0;
        piece.getStartAndEndLines(s, e);
        EXPECT_EQ(piece.findOffset(c.x, c.y, s, e, bias), c.offset) << c.what;
        EXPECT_EQ(bias, c.bias) << c.what;
    }
}

TEST(FTParagraphProxy, RightAlignedTextIsFoundFromTheRightEdge)
{
    // "aaa" is 60 wide in the 90-wide column, so its text starts 30 right of the piece's x 5.
    LayoutFixture f;
    auto p = f.paragraph({f.run(U"aaa", 20)});
    p->setAlignment(Align::Right);
    p->composeLines();
    p->lines[0]->setTop(10);
    p->lines[0]->setBottom(30);
    FTParagraphProxy piece(&f.control, p.get(), 0, 0, 0, 0);
    piece.setXPosition(5);
    piece.setYPosition(10);
    struct Case {
        int64_t x;
        int64_t offset;
        bool bias;
    };
    // The text starts at x 35: 36 gives 0, 66 is 31 in and past the second character's midpoint
    // 30, giving 2, 94 is past the third's midpoint 50, giving 3, and 34, left of the text, gives
    // 0 with bias set.
    const Case cases[] = {{35 + 1, 0, false}, {35 + 31, 2, false}, {35 + 59, 3, false}, {35 - 1, 0, true}};
    for (const Case& c : cases) {
        bool bias = !c.bias;
        EXPECT_EQ(piece.findOffset(c.x, 15, 0, 0, bias), c.offset) << c.x;
        EXPECT_EQ(bias, c.bias) << c.x;
    }
}
