// Tests of caret movement: by characters and lines with the goal x, to line, paragraph and document ends,
// and scrolling to a page, as the arrow, Home and End keys call them.
#include "PositionsFixture.h"
#include "RuntimeException.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Up and Down as the key handler calls them: the stored goal x cut to whole pixels, the display scale.
void lineKey(PositionsFixture& f, int64_t n)
{
    f.doc.moveInsertionPointByLine(n, Numeric::truncToInt64(f.caret().getCaretOffset(false)),
                                   f.control.getDisplayScale());
}

// "aaaaaaa " / "bbbbbbb " / "ccc" wrap at offsets 8 and 16; every character is 10 points wide.
const std::vector<std::u32string> kWrapped{U"abcdefghi", U"aaaaaaa bbbbbbb ccc", U"xyz"};

} // namespace

TEST(FTDocumentMovement, CaretMoves)
{
    using Move = std::function<void(PositionsFixture&)>;
    struct Case {
        const char* what;
        std::vector<std::u32string> texts;
        Pos from;
        Move move;
        Pos want;
    };
    const Move left = [](PositionsFixture& f) { f.doc.moveInsertionPoint(-1, true); };
    const Move right = [](PositionsFixture& f) { f.doc.moveInsertionPoint(1, true); };
    const Move up = [](PositionsFixture& f) { lineKey(f, -1); };
    const Move down = [](PositionsFixture& f) { lineKey(f, 1); };
    const Case cases[] = {
        {"left at the document start stays", kWrapped, {0, 0, true}, left, {0, 0, true}},
        {"right at the document end stays", kWrapped, {2, 3, false}, right, {2, 3, false}},
        {"right onto a wrap offset shows at the lower line's start", kWrapped, {1, 7, false}, right, {1, 8, true}},
        {"left onto a line start does the same", kWrapped, {1, 9, false}, left, {1, 8, true}},
        {"right across a paragraph end", kWrapped, {0, 9, false}, right, {1, 0, true}},
        {"up at the document start does nothing", kWrapped, {0, 0, true}, up, {0, 0, true}},
        {"down at the document end does nothing", kWrapped, {2, 3, false}, down, {2, 3, false}},
        {"up on the first line goes to the document start", kWrapped, {0, 4, false}, up, {0, 0, true}},
        {"down on the last line goes to the document end", kWrapped, {2, 1, false}, down, {2, 3, false}},
        {"down from a paragraph's last line to the next one's first", kWrapped, {1, 17, false}, down, {2, 1, false}},
        {"up from a paragraph's first line to the previous one's last", {U"abc", U"aaaaaaa bbbbbbb ccc"},
         {1, 2, false}, up, {0, 2, false}},
        {"down inside a wrapped paragraph", kWrapped, {1, 3, false}, down, {1, 11, false}},
        {"down with goal 0 onto a wrapped line shows at its start", kWrapped, {1, 0, true}, down, {1, 8, true}},
        {"a goal right of a wrapped line ends on the upper line", kWrapped, {0, 9, false}, down, {1, 8, false}},
        {"line end from a lower line's start", kWrapped, {1, 8, true},
         [](PositionsFixture& f) { f.doc.moveInsertionPointToLineEnd(false); }, {1, 16, false}},
        {"line start from an upper line's end", kWrapped, {1, 16, false},
         [](PositionsFixture& f) { f.doc.moveInsertionPointToLineStart(false); }, {1, 8, true}},
        {"line start with bias true does nothing", kWrapped, {1, 12, true},
         [](PositionsFixture& f) { f.doc.moveInsertionPointToLineStart(false); }, {1, 12, true}},
        {"line end on a paragraph's last line is its length", kWrapped, {1, 17, false},
         [](PositionsFixture& f) { f.doc.moveInsertionPointToLineEnd(false); }, {1, 19, false}},
        {"paragraph end stops before the end mark", kWrapped, {1, 3, false},
         [](PositionsFixture& f) { f.doc.moveInsertionPointToParagraphEnd(true); }, {1, 19, false}},
        {"paragraph start", kWrapped, {1, 13, false},
         [](PositionsFixture& f) { f.doc.moveInsertionPointToParagraphStart(true); }, {1, 0, false}},
        {"document end", kWrapped, {0, 3, false}, [](PositionsFixture& f) { f.doc.moveInsertionPointToEnd(true); },
         {2, 3, false}},
        {"document beginning", kWrapped, {2, 2, false},
         [](PositionsFixture& f) { f.doc.moveInsertionPointToBeginning(true); }, {0, 0, true}},
        {"a goal x in the current line", kWrapped, {1, 12, false},
         [](PositionsFixture& f) { f.doc.moveInsertionPointInCurrentLine(20, 1.0); }, {1, 10, false}},
    };
    for (const Case& c : cases) {
        PositionsFixture f;
        f.fill(c.texts);
        f.place(c.from.paragraph, c.from.offset, c.from.bias);
        c.move(f);
        EXPECT_EQ(f.caretPos(), c.want) << c.what;
        EXPECT_FALSE(f.doc.isSelected()) << c.what;
    }
}

TEST(FTDocumentMovement, LineMovesKeepTheGoalX)
{
    // From column 6 of a long line, through a two-character line and back: the column survives, and on the
    // short line the caret stops at its length, not after its end mark.
    PositionsFixture f;
    f.fill({U"abcdefgh", U"ab", U"abcdefgh"});
    f.place(0, 6);
    const double goal = f.caret().caretOffset;
    ASSERT_EQ(goal, 60);
    const Pos want[] = {{1, 2, false}, {2, 6, false}, {1, 2, false}, {0, 6, false}};
    const int64_t keys[] = {1, 1, -1, -1};
    for (size_t i = 0; i < 4; ++i) {
        lineKey(f, keys[i]);
        EXPECT_EQ(f.caretPos(), want[i]) << "press " << i;
        EXPECT_EQ(f.caret().caretOffset, goal) << "press " << i;
    }
    // A character move sets a new goal.
    f.doc.moveInsertionPoint(-1, true);
    EXPECT_EQ(f.caret().caretOffset, 50);
}

TEST(FTDocumentMovement, KeysOnAThreePageDocument)
{
    // Twenty one-line paragraphs in page view: seven lines fit a page, so pages of 7, 7 and 6.
    PositionsFixture f(true);
    std::vector<std::u32string> texts;
    for (int i = 0; i < 20; ++i)
        texts.push_back(std::u32string(size_t(1 + i % 5), U'a' + char32_t(i)));
    f.fill(texts);
    ASSERT_EQ(f.doc.getNumberOfPages(), 3);
    const int64_t pitch = f.doc.getPageHeightLength() + f.doc.getPageSpace();

    // Down and Up cross the page breaks like any other line.
    f.place(6, 1);
    lineKey(f, 1);
    EXPECT_EQ(f.caretPos(), (Pos{7, 1, false}));
    lineKey(f, -1);
    EXPECT_EQ(f.caretPos(), (Pos{6, 1, false}));

    // Shift+Down and Shift+Up select across the break and back.
    f.doc.addToSelectionByLine(1);
    EXPECT_EQ(f.range(), (std::pair<Pos, Pos>{{6, 1, false}, {7, 1, false}}));
    EXPECT_EQ(f.doc.getSelectionLength(), 1 + 1);
    f.doc.addToSelectionByLine(-1);
    EXPECT_FALSE(f.doc.isSelected());
    EXPECT_EQ(f.caretPos(), (Pos{6, 1, false}));

    // End scrolls to the end and leaves the caret; Home puts the caret at the start and scrolls to the top.
    f.control.scrollMaximum = 2 * pitch + 50;
    f.doc.moveToPage(f.doc.getNumberOfPages());
    EXPECT_EQ(f.control.scrollValue, 2 * pitch + 50) << "limited to the scroll bar's maximum";
    EXPECT_EQ(f.caretPos(), (Pos{6, 1, false}));
    f.doc.moveToPage(1);
    EXPECT_EQ(f.control.scrollValue, pitch);
    f.doc.moveInsertionPointToBeginning(true);
    f.doc.moveToPage(0);
    EXPECT_EQ(f.control.scrollValue, 0);
    EXPECT_EQ(f.caretPos(), (Pos{0, 0, true}));

    f.control.scrollbar = false;
    EXPECT_THROW(f.doc.moveToPage(0), NilObjectException);
}
