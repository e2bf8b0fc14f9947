// Tests of a paragraph's caret geometry: x within the piece's lines by alignment, y, ascent and descent.
#include "FTParagraph.h"

#include "FTInsertionPoint.h"
#include "FTLine.h"
#include "PageDrawingFixture.h"

#include <gtest/gtest.h>

namespace {

using Align = FTParagraph::Alignment_Type;

// Paragraph 1 of a composed normal-view document, "aaaa aaaa aaa" at size 10 with a first indent of 0.25 in
// (18 points): line 0 is "aaaa " in the first line's 72 points, line 1 "aaaa aaa" (80 wide) in 90. Paragraph
// 0 above it is one short line, so paragraph 1 is not the first on its page. The page is drawn once, so the
// lines' baselines are recorded.
struct CaretGeometry : DrawFixture {
    CaretGeometry(Align alignment, double scale, double beforeSpace)
    {
        control.displayScale = scale;
        view(false);
        append({run(U"x", 10)});
        p = append({run(U"aaaa aaaa aaa", 10)});
        p->setAlignment(alignment);
        p->setFirstIndent(0.25);
        p->setBeforeSpace(beforeSpace);
        doc->compose();
        Picture display(800, 600);
        doc->getPage(0)->drawNormalViewMode(&display.graphics(), doc, 0, 0, nullptr);
        caret = doc->getInsertionPoint();
    }

    struct Answer {
        double x = 0, y = 0, ascent = 0, descent = 0;
    };
    Answer at(int64_t offset, bool bias)
    {
        caret->setInsertionPoint(p.get(), offset, false, bias);
        // The caller's x comes in as 7: a caret with its bias set keeps it.
        Answer a;
        a.x = 7;
        p->getInsertionPoint(0, caret.get(), a.x, a.y, a.ascent, a.descent);
        return a;
    }

    std::shared_ptr<FTParagraph> p;
    std::shared_ptr<FTInsertionPoint> caret;
};

} // namespace

TEST(FTParagraphCaret, GeometryByAlignment)
{
    struct Case {
        const char* what;
        Align alignment;
        double scale;
        int64_t offset;
        bool bias;
        double x, y;
    };
    const Case cases[] = {
        {"left: the first line adds the indent", Align::Left, 1, 2, false, 20 + 18, 0},
        {"left: the end of line 0", Align::Left, 1, 5, false, 50 + 18, 0},
        {"left: a later line has no indent", Align::Left, 1, 8, false, 30, 10},
        {"left: the bias puts a wrap point at the next line's start", Align::Left, 1, 5, true, 7, 10},
        {"alignment 0 as Left", Align::None, 1, 2, false, 20 + 18, 0},
        {"an unknown alignment as Left", Align(9), 1, 2, false, 20 + 18, 0},
        {"centre: the indent plus half the free first-line width", Align::Center, 1, 2, false, 20 + 18 + 11, 0},
        {"centre: half the free wrap width", Align::Center, 1, 8, false, 30 + 5, 10},
        // A right-aligned line's trailing space takes no width: line 0 is 40 wide.
        {"right: the first indent plays no part", Align::Right, 1, 0, false, 90 - 40, 0},
        {"right: a later line", Align::Right, 1, 8, false, 40 + 0, 10},
        // Right alignment breaks before the space: line 1 is " aaaa aaa" (90 wide) from offset 4.
        {"right: the bias keeps the passed x plus the line's offset", Align::Right, 1, 4, true, 7 + 0, 10},
        {"left at scale 2", Align::Left, 2, 2, false, 40 + 36, 0},
        {"centre at scale 2", Align::Center, 2, 8, false, 60 + 10, 20},
        {"right at scale 2", Align::Right, 2, 0, false, 180 - 80, 0},
    };
    for (const Case& c : cases) {
        CaretGeometry f(c.alignment, c.scale, 0);
        ASSERT_EQ(f.p->getLineCount(), 2) << c.what;
        const CaretGeometry::Answer a = f.at(c.offset, c.bias);
        EXPECT_EQ(a.x, c.x) << c.what;
        EXPECT_EQ(a.y, c.y) << c.what;
        EXPECT_EQ(a.ascent, 8 * c.scale) << c.what;
        EXPECT_EQ(a.descent, 2 * c.scale) << c.what;
    }
}

TEST(FTParagraphCaret, APieceNotFirstOnItsPageLiesLowerByTheSpaceBefore)
{
    // 0.5 in before: 36 points at scale 1, 72 at scale 2.
    for (const double scale : {1.0, 2.0}) {
        CaretGeometry f(Align::Left, scale, 0.5);
        EXPECT_EQ(f.at(8, false).y, (10 + 36) * scale) << scale;
        EXPECT_EQ(f.at(2, false).y, 36 * scale) << scale;
        // A caret that knows no piece (before any composition) is placed as if first on its page.
        f.caret->setInsertionPoint(f.p.get(), 8, false, false);
        f.caret->currentProxyParagraph = -1;
        double x = 0, y = 0, ascent = 0, descent = 0;
        f.p->getInsertionPoint(0, f.caret.get(), x, y, ascent, descent);
        EXPECT_EQ(y, 10 * scale) << scale;
    }
    // The first paragraph on the page never counts its space before.
    CaretGeometry f(Align::Left, 1, 0);
    auto first = f.doc->getParagraph(0);
    first->setBeforeSpace(0.5);
    first->makeDirty();
    f.doc->compose();
    f.caret->setInsertionPoint(first.get(), 1, false, false);
    double x = 0, y = 0, ascent = 0, descent = 0;
    first->getInsertionPoint(0, f.caret.get(), x, y, ascent, descent);
    EXPECT_EQ(y, 0);
}

TEST(FTParagraphCaret, AParagraphWithoutLinesSetsNothing)
{
    CaretGeometry f(Align::Left, 1, 0);
    FTParagraph empty;
    double x = 7, y = 7, ascent = 7, descent = 7;
    empty.getInsertionPoint(0, f.caret.get(), x, y, ascent, descent);
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 7);
    EXPECT_EQ(ascent, 7);
    EXPECT_EQ(descent, 7);
}
