// Tests of a paragraph's page pieces, its selection queries and its pictures in resize mode.
#include "FTParagraph.h"

#include "FTLine.h"
#include "FTParagraphProxy.h"
#include "LayoutFixture.h"
#include "RuntimeException.h"

#include <gtest/gtest.h>

namespace {

using Items = std::vector<std::shared_ptr<FTObject>>;

// Five lines of height 20: size-20 characters, four to a 90-point line.
std::shared_ptr<FTParagraph> fiveLines(LayoutFixture& f)
{
    auto p = f.paragraph({f.run(U"aaaa aaaa aaaa aaaa aaaa", 20)});
    p->composeLines();
    return p;
}

} // namespace

TEST(FTParagraphPages, ProxyLinesForTheSpaceLeft)
{
    struct Case {
        const char* what;
        int64_t firstPieceEnd; // -1: no piece yet
        int64_t available;
        bool clearFirst;
        bool result;
        int64_t start, end; // end -7: left unset
    };
    const Case cases[] = {
        {"a sum equal to the space does not fit", -1, 100, false, true, 0, 3},
        {"one more point fits every line", -1, 101, false, true, 0, 4},
        {"the first line does not fit: end stays the last line", -1, 15, false, false, 0, 4},
        {"the next piece starts after the last one", 1, 41, false, true, 2, 3},
        {"no line left after a piece at the last line", 4, 1000, false, false, 5, -7},
        {"clearing first starts again at line 0", 4, 61, true, true, 0, 2},
    };
    for (const Case& c : cases) {
        LayoutFixture f;
        auto p = fiveLines(f);
        ASSERT_EQ(p->getLineCount(), 5);
        ASSERT_EQ(p->lines[0]->getLineHeight(true, 1.0), 20.0);
        if (c.firstPieceEnd >= 0)
            p->addPartialProxy(0, 0, c.firstPieceEnd, 0);
        // The -7 sentinel shows whether getProxyLines wrote each output; in the "no line left"
        // case end keeps it, while start is still set to the line after the piece.
        int64_t start = -7;
        int64_t end = -7;
        EXPECT_EQ(p->getProxyLines(c.available, start, end, c.clearFirst), c.result) << c.what;
        EXPECT_EQ(start, c.start) << c.what;
        EXPECT_EQ(end, c.end) << c.what;
    }
}

TEST(FTParagraphPages, PieceListQueries)
{
    LayoutFixture f;
    auto p = fiveLines(f);
    // With no pieces, the first and last page lookups throw rather than returning a default page.
    EXPECT_THROW(p->getFirstProxyPage(), OutOfBoundsException);
    EXPECT_THROW(p->getLastProxyPage(), OutOfBoundsException);
    EXPECT_EQ(p->getProxy(0, 100, false, 0), nullptr) << "no piece yet";

    p->addPartialProxy(2, 0, 1, 0);
    p->addPartialProxy(3, 2, 4, 0);
    EXPECT_EQ(p->getProxyItemCount(), 2);
    EXPECT_EQ(p->getProxyItem(1)->getLineStart(), 2);
    EXPECT_THROW(p->getProxyItem(2), OutOfBoundsException);
    EXPECT_THROW(p->getProxyItem(-1), OutOfBoundsException);
    EXPECT_EQ(p->getFirstProxyPage(), 2);
    EXPECT_EQ(p->getLastProxyPage(), 3);
    EXPECT_TRUE(p->hasPageProxy(3));
    EXPECT_FALSE(p->hasPageProxy(0));

    const int64_t id = p->proxies[1]->getProxyId();
    EXPECT_EQ(p->getProxyById(id), p->proxies[1]);
    // An id that no piece carries gives a null piece, not an exception.
    EXPECT_EQ(p->getProxyById(id + 1000), nullptr);

    // Only a line that begins a piece counts.
    EXPECT_TRUE(p->hasLineId(p->lines[0]->getId()));
    EXPECT_TRUE(p->hasLineId(p->lines[2]->getId()));
    EXPECT_FALSE(p->hasLineId(p->lines[1]->getId()));
    EXPECT_FALSE(p->hasLineId(p->lines[4]->getId()));
}

TEST(FTParagraphPages, NewPieceForTheHeightLeft)
{
    // Display scale 2: each line is 40 pixels; the before space (0.5 in = 36) is not scaled.
    struct Case {
        int64_t startLine, available;
        bool countBefore;
        bool none;
        int64_t lastLine;
    };
    const Case cases[] = {
        {0, 0, false, true, 0},    {0, 39, false, true, 0},  {0, 40, false, false, 0},
        {0, 120, false, false, 1}, {0, 121, false, false, 2}, {0, 200, false, false, 3}, {0, 201, false, false, -1},
        {0, 75, true, true, 0},    {0, 77, true, false, 0},   {3, 80, false, false, 3},
    };
    for (const Case& c : cases) {
        LayoutFixture f;
        f.control.displayScale = 2;
        auto p = fiveLines(f);
        p->setBeforeSpace(0.5);
        p->addFullProxy(0, 0);
        // The fourth argument is stored as the new piece's compose position.
        const auto piece = p->getProxy(c.startLine, c.available, c.countBefore, 12.5);
        SCOPED_TRACE(testing::Message() << "start " << c.startLine << ", available " << c.available);
        if (c.none) {
            EXPECT_EQ(piece, nullptr);
            continue;
        }
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(piece->getLineStart(), c.startLine);
        EXPECT_EQ(piece->getLineEnd(), c.lastLine);
        EXPECT_EQ(piece->getPage(), 0);
        EXPECT_EQ(piece->getComposePosition(), 12.5);
        // getProxy builds a piece without adding it, so the count stays at the one full piece
        // added above.
        EXPECT_EQ(p->getProxyItemCount(), 1) << "the new piece is not listed";
    }
}

TEST(FTParagraphPages, SelectionQueries)
{
    // Paragraph 1 holds a 3-character and a 4-character run (positions 1..3 and 4..7).
    struct Case {
        const char* what;
        int64_t p1, o1, p2, o2;
        bool has;
        int64_t start, end;
        bool first, last, all;
    };
    const Case cases[] = {
        {"inside the paragraph", 1, 2, 1, 5, true, 2, 5, false, false, false},
        {"the middle of three paragraphs", 0, 1, 2, 1, true, 0, 7, true, true, true},
        {"first paragraph from offset 0", 1, 0, 2, 1, true, 0, 7, true, true, true},
        {"last paragraph up to offset 3", 0, 1, 1, 3, true, 0, 3, true, false, false},
        {"outside the selection", 2, 0, 2, 1, false, 7, 0, false, false, false},
    };
    for (const Case& c : cases) {
        LayoutFixture f;
        auto p = f.paragraph({f.run(U"abc"), f.run(U"defg", 12)});
        // Index 1 makes this the middle paragraph, so the select calls below can start or end in
        // paragraphs 0 and 2 around it.
        p->setAbsoluteIndex(1);
        // The selection queries read the selection through control.doc, so it must point at the
        // document before select is called.
        f.control.doc = &f.control.document;
        f.control.document.select(c.p1, c.o1, c.p2, c.o2);
        EXPECT_EQ(p->hasSelection(), c.has) << c.what;
        EXPECT_EQ(p->getSelectionStartOffset(), c.start) << c.what;
        EXPECT_EQ(p->getSelectionEndOffset(), c.end) << c.what;
        EXPECT_EQ(p->isFirstPositionSelected(), c.first) << c.what;
        EXPECT_EQ(p->isLastPositionSelected(), c.last) << c.what;
        EXPECT_EQ(p->isAllSelected(), c.all) << c.what;
    }
}

TEST(FTParagraphPages, WithoutASelectionOnlyParagraphZeroHoldsIt)
{
    LayoutFixture f;
    auto p = f.paragraph({f.run(U"abc")});
    f.control.doc = &f.control.document;
    // With nothing selected, the paragraph at absolute index 0 still reports a selection, and
    // moving it to index 1 drops it.
    EXPECT_TRUE(p->hasSelection());
    p->setAbsoluteIndex(1);
    EXPECT_FALSE(p->hasSelection());
}

TEST(FTParagraphPages, PicturesInResizeMode)
{
    LayoutFixture f;
    auto a = f.picture(10, 10);
    auto b = f.picture(10, 10);
    auto c = f.picture(10, 10);
    auto p = f.paragraph({f.run(U"x"), a, f.run(U"y"), b, c});
    EXPECT_EQ(p->hasResizeModePicture(), nullptr);
    b->setResizeMode(true);
    c->setResizeMode(true);
    // With two flagged pictures, the lookup answers the first one met in item order.
    EXPECT_EQ(p->hasResizeModePicture(), b) << "the earlier flagged picture";
    // deselectResizePictures clears the flag on every picture in the paragraph, not only on the
    // one the lookup returned.
    p->deselectResizePictures();
    EXPECT_FALSE(b->isResizeMode());
    EXPECT_FALSE(c->isResizeMode());
    EXPECT_EQ(p->hasResizeModePicture(), nullptr);
}
