// Tests of extending the selection from the keyboard: Shift+Left/Right by characters, Shift+Up/Down by lines,
// the collapse check and the line range check.
#include "PositionsFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Anchor = FTDocument::AnchorTag;

// The state expected after the key presses. start, end and length are compared only when selected
// is true; the anchor and caret are always compared.
struct Outcome {
    bool selected;
    Pos start; // the range's ends when selected
    Pos end;
    // Counts as getSelectionLength reports them. In these cases a step over the end mark between
    // two non-empty paragraphs adds nothing: (0, 2)–(1, 1) over "abc", "def" counts 2.
    int64_t length;
    // In the cases, the caret stands on the range's end with AnchorRight and on its start with
    // AnchorLeft. AnchorNone goes with no selection.
    Anchor anchor;
    Pos caret;
};

// A bare caret has no range, so range and length are skipped unless a selection is expected.
void expectOutcome(PositionsFixture& f, const Outcome& want, const std::string& what)
{
    EXPECT_EQ(f.doc.isSelected(), want.selected) << what;
    if (want.selected) {
        EXPECT_EQ(f.range().first, want.start) << what;
        EXPECT_EQ(f.range().second, want.end) << what;
        EXPECT_EQ(f.doc.getSelectionLength(), want.length) << what;
    }
    EXPECT_EQ(f.doc.anchorTag(), want.anchor) << what;
    EXPECT_EQ(f.caretPos().paragraph, want.caret.paragraph) << what;
    EXPECT_EQ(f.caretPos().offset, want.caret.offset) << what;
}

// Two filled paragraphs for crossing one end mark, and a text with an empty middle paragraph,
// which has two distinct positions of its own.
const std::vector<std::u32string> kTwoThrees{U"abc", U"def"};
const std::vector<std::u32string> kTwoEmptyTwo{U"ab", U"", U"cd"};

} // namespace

// A Pos is {paragraph, offset, bias}. In these cases bias true marks the position at a paragraph's
// start reached from the following side.
TEST(FTDocumentExtend, ShiftLeftAndRightFromTheCaret)
{
    // Each case starts from a bare caret and presses the keys in order (−1 Shift+Left, +1 Shift+Right).
    struct Case {
        const char* what;
        std::vector<std::u32string> texts;
        Pos caret;
        std::vector<int64_t> keys;
        Outcome want;
    };
    // From (0, 3), one step right lands on (1, 0, true): the end mark is a stop of its own, and
    // only the next step reaches (1, 1). Likewise an empty paragraph is crossed in two steps,
    // first (1, 0, true) to (1, 0, false), then on to the next paragraph.
    const Case cases[] = {
        {"one right selects one character", kTwoThrees, {0, 1, false}, {1},
         {true, {0, 1, false}, {0, 2, false}, 1, Anchor::AnchorRight, {0, 2, false}}},
        {"right then left collapses onto the caret", kTwoThrees, {0, 1, false}, {1, -1},
         {false, {}, {}, 0, Anchor::AnchorNone, {0, 1, false}}},
        {"the second right takes the end mark and the next first character", kTwoThrees, {0, 2, false}, {1, 1},
         {true, {0, 2, false}, {1, 1, false}, 2, Anchor::AnchorRight, {1, 1, false}}},
        {"left then gives both back", kTwoThrees, {0, 2, false}, {1, 1, -1},
         {true, {0, 2, false}, {0, 3, false}, 1, Anchor::AnchorRight, {0, 3, false}}},
        {"right from a paragraph end selects only the end mark", kTwoThrees, {0, 3, false}, {1},
         {true, {0, 3, false}, {1, 0, true}, 0, Anchor::AnchorRight, {1, 0, true}}},
        {"a second right adds the next character", kTwoThrees, {0, 3, false}, {1, 1},
         {true, {0, 3, false}, {1, 1, false}, 1, Anchor::AnchorRight, {1, 1, false}}},
        {"and a left collapses onto the old caret", kTwoThrees, {0, 3, false}, {1, 1, -1},
         {false, {}, {}, 0, Anchor::AnchorNone, {0, 3, false}}},
        {"left from a paragraph start selects the end mark", kTwoThrees, {1, 0, true}, {-1},
         {true, {0, 3, false}, {1, 0, true}, 0, Anchor::AnchorLeft, {0, 3, false}}},
        {"a second left adds the last character", kTwoThrees, {1, 0, true}, {-1, -1},
         {true, {0, 2, false}, {1, 0, true}, 1, Anchor::AnchorLeft, {0, 2, false}}},
        {"and a right collapses onto the old caret", kTwoThrees, {1, 0, true}, {-1, -1, 1},
         {false, {}, {}, 0, Anchor::AnchorNone, {1, 0, true}}},
        {"left then right leaves a collapsed selection", kTwoThrees, {1, 0, true}, {-1, 1},
         {true, {1, 0, true}, {1, 0, true}, 0, Anchor::AnchorLeft, {1, 0, true}}},
        {"a further right exchanges the ends", kTwoThrees, {1, 0, true}, {-1, 1, 1},
         {true, {1, 0, true}, {1, 1, false}, 1, Anchor::AnchorRight, {1, 1, false}}},
        {"right in an empty paragraph selects it alone", kTwoEmptyTwo, {1, 0, true}, {1},
         {true, {1, 0, true}, {1, 0, false}, 1, Anchor::AnchorRight, {1, 0, false}}},
        {"a second right adds the next paragraph's first character", kTwoEmptyTwo, {1, 0, true}, {1, 1},
         {true, {1, 0, true}, {2, 1, false}, 2, Anchor::AnchorRight, {2, 1, false}}},
        {"left out of an empty paragraph leaves it unselected", kTwoEmptyTwo, {1, 0, true}, {-1},
         {true, {0, 2, false}, {0, 2, false}, 0, Anchor::AnchorLeft, {0, 2, false}}},
        {"a second left selects the previous character", kTwoEmptyTwo, {1, 0, true}, {-1, -1},
         {true, {0, 1, false}, {0, 2, false}, 1, Anchor::AnchorLeft, {0, 1, false}}},
        {"left at the document start selects nothing", kTwoThrees, {0, 0, true}, {-1},
         {false, {}, {}, 0, Anchor::AnchorNone, {0, 0, true}}},
        {"right at the document end selects nothing", kTwoThrees, {1, 3, false}, {1},
         {false, {}, {}, 0, Anchor::AnchorNone, {1, 3, false}}},
        {"a count of 0 does nothing", kTwoThrees, {0, 1, false}, {0},
         {false, {}, {}, 0, Anchor::AnchorNone, {0, 1, false}}},
    };
    for (const Case& c : cases) {
        PositionsFixture f;
        f.fill(c.texts);
        f.place(c.caret.paragraph, c.caret.offset, c.caret.bias);
        // Each key is a count passed to addToSelection: −1 left, +1 right, 0 nothing. Each press
        // starts from the state the previous one left.
        for (const int64_t key : c.keys)
            f.doc.addToSelection(key);
        expectOutcome(f, c.want, c.what);
        // Every press recomputes the goal x for the caret's new place.
        const double x = f.caret().caretOffset;
        EXPECT_EQ(f.caret().getCaretOffset(true), x) << c.what;
    }
}

TEST(FTDocumentExtend, ShiftLeftAndRightOnAnExistingSelection)
{
    // Each case starts from a range set by f.select with the given anchor, then presses keys; the
    // anchored side stays fixed.
    struct Case {
        const char* what;
        std::vector<std::u32string> texts;
        Pos start, end;
        Anchor anchor;
        std::vector<int64_t> keys;
        Outcome want;
    };
    // With AnchorLeft, the caret end is the start. A step of +2 from (0, 2)–(0, 3) carries the
    // start to 4, past the end, so the ends swap and the anchor becomes AnchorRight. With
    // AnchorNone, the range is selected again unchanged and the caret goes to its start.
    const Case cases[] = {
        {"shrinking from the left keeps the length over a paragraph end", kTwoThrees, {0, 2, false}, {1, 2, false},
         Anchor::AnchorLeft, {1, 1},
         {true, {1, 0, true}, {1, 2, false}, 2, Anchor::AnchorLeft, {1, 0, true}}},
        {"three presses leave one character", kTwoThrees, {0, 2, false}, {1, 2, false}, Anchor::AnchorLeft, {1, 1, 1},
         {true, {1, 1, false}, {1, 2, false}, 1, Anchor::AnchorLeft, {1, 1, false}}},
        {"the fourth collapses at the end", kTwoThrees, {0, 2, false}, {1, 2, false}, Anchor::AnchorLeft,
         {1, 1, 1, 1}, {false, {}, {}, 0, Anchor::AnchorNone, {1, 2, false}}},
        {"length 1 over an end mark collapses to the end", kTwoThrees, {0, 3, false}, {1, 1, false},
         Anchor::AnchorLeft, {1}, {false, {}, {}, 0, Anchor::AnchorNone, {1, 1, false}}},
        {"and with the other anchor to the start", kTwoThrees, {0, 3, false}, {1, 1, false}, Anchor::AnchorRight,
         {-1}, {false, {}, {}, 0, Anchor::AnchorNone, {0, 3, false}}},
        {"a selected empty paragraph collapses past it", kTwoEmptyTwo, {0, 2, false}, {1, 0, false},
         Anchor::AnchorLeft, {1}, {false, {}, {}, 0, Anchor::AnchorNone, {2, 0, true}}},
        {"anchor left inside a line", {U"abcdef"}, {0, 1, false}, {0, 3, false}, Anchor::AnchorLeft, {1},
         {true, {0, 2, false}, {0, 3, false}, 1, Anchor::AnchorLeft, {0, 2, false}}},
        {"anchor left collapses at the end", {U"abcdef"}, {0, 1, false}, {0, 3, false}, Anchor::AnchorLeft, {1, 1},
         {false, {}, {}, 0, Anchor::AnchorNone, {0, 3, false}}},
        {"anchor right inside a line", {U"abcdef"}, {0, 1, false}, {0, 3, false}, Anchor::AnchorRight, {-1},
         {true, {0, 1, false}, {0, 2, false}, 1, Anchor::AnchorRight, {0, 2, false}}},
        {"anchor right collapses at the start", {U"abcdef"}, {0, 1, false}, {0, 3, false}, Anchor::AnchorRight,
         {-1, -1}, {false, {}, {}, 0, Anchor::AnchorNone, {0, 1, false}}},
        {"the start passes the end on a direct step of 2", {U"abcdef"}, {0, 2, false}, {0, 3, false},
         Anchor::AnchorLeft, {2}, {true, {0, 3, false}, {0, 4, false}, 1, Anchor::AnchorRight, {0, 4, false}}},
        {"growing to the left takes the previous paragraph's last item", kTwoThrees, {1, 0, true}, {1, 2, false},
         Anchor::AnchorLeft, {-1}, {true, {0, 2, false}, {1, 2, false}, 3, Anchor::AnchorLeft, {0, 2, false}}},
        {"a range the anchor does not know is selected again, caret on its start", {U"abcdef"}, {0, 1, false},
         {0, 3, false}, Anchor::AnchorNone, {1},
         {true, {0, 1, false}, {0, 3, false}, 2, Anchor::AnchorNone, {0, 1, false}}},
    };
    // A fresh fixture per case, so no selection or goal x carries over between cases.
    for (const Case& c : cases) {
        PositionsFixture f;
        f.fill(c.texts);
        f.select(c.start, c.end, c.anchor);
        for (const int64_t key : c.keys)
            f.doc.addToSelection(key);
        expectOutcome(f, c.want, c.what);
    }
}

// addToSelectionCheck receives the proposed ends and a goal x. When the ends coincide it returns
// false, drops the selection and places the caret there, with bias true for goal x 0 and false
// otherwise. When they differ it returns true and leaves selection and caret as they were.
TEST(FTDocumentExtend, TheCollapseCheck)
{
    PositionsFixture f;
    f.fill({U"a", U"b", U"abcdefg", U"xyz"});
    struct Case {
        const char* what;
        int64_t sp, so, ep, eo;
        double caretOffset;
        bool answer;
        Pos caret;
    };
    const Case cases[] = {
        {"equal ends with goal x 0: bias true", 2, 5, 2, 5, 0, false, {2, 5, true}},
        {"equal ends with goal x 12.5: bias false", 2, 5, 2, 5, 12.5, false, {2, 5, false}},
        {"different ends change nothing", 2, 5, 3, 0, 0, true, {0, 1, false}},
    };
    for (const Case& c : cases) {
        // Selected again before each case, because a collapsing case clears the selection.
        f.select({0, 0, true}, {0, 1, false}, Anchor::AnchorRight);
        EXPECT_EQ(f.doc.addToSelectionCheck(c.sp, c.so, c.ep, c.eo, c.caretOffset), c.answer) << c.what;
        EXPECT_EQ(f.caretPos(), c.caret) << c.what;
        EXPECT_EQ(f.doc.isSelected(), c.answer) << c.what;
        EXPECT_EQ(f.doc.anchorTag(), c.answer ? Anchor::AnchorRight : Anchor::AnchorNone) << c.what;
    }
}

TEST(FTDocumentExtend, TheLineRangeCheckCarriesOneParagraphBoundaryAtMost)
{
    // Paragraph 1 wraps into three lines; the others have one.
    PositionsFixture f;
    // The wrap points come from the fixture's text metrics. This assertion guards the line numbers
    // that every case below relies on.
    f.fill({U"abc", U"aaaaaaa bbbbbbb ccc", U"xyz"});
    ASSERT_EQ(f.doc.getParagraph(1)->getLineCount(), 3);
    struct Case {
        const char* what;
        int64_t paragraph, line;
        int64_t wantParagraph, wantLine;
        bool answer;
    };
    const Case cases[] = {
        {"below a paragraph that is not the last", 1, 3, 2, 0, true},
        {"far below the last paragraph", 2, 4, 2, 1, false},
        {"above a paragraph after the first", 2, -1, 1, 2, true},
        {"far above the first paragraph", 0, -5, 0, -1, false},
        {"inside the paragraph", 1, 2, 1, 2, false},
        {"overshooting by more than one line still lands on the next line 0", 0, 7, 1, 0, true},
    };
    for (const Case& c : cases) {
        // Copies, because the method overwrites its arguments.
        int64_t p = c.paragraph;
        int64_t line = c.line;
        EXPECT_EQ(f.doc.addToSelectionByLineRangeCheck(p, line), c.answer) << c.what;
        EXPECT_EQ(p, c.wantParagraph) << c.what;
        EXPECT_EQ(line, c.wantLine) << c.what;
    }
}

// addToSelectionByLine moves by whole lines and keeps the goal x.
TEST(FTDocumentExtend, ShiftUpAndDown)
{
    // Paragraph 0 "abc"; paragraph 1 three lines "aaaaaaa " / "bbbbbbb " / "ccc" (starting at offsets 0, 8
    // and 16; length 19); paragraph 2 "xyz". The goal x is 10 points per character.
    const std::vector<std::u32string> texts{U"abc", U"aaaaaaa bbbbbbb ccc", U"xyz"};
    struct Case {
        const char* what;
        Pos caret;
        std::optional<std::pair<Pos, Pos>> selection;
        Anchor anchor;
        std::vector<int64_t> keys;
        Outcome want;
    };
    const Case cases[] = {
        {"up in the middle of the first line selects from the document start", {0, 2, false}, {}, Anchor::AnchorNone,
         {-1}, {true, {0, 0, true}, {0, 2, false}, 2, Anchor::AnchorLeft, {0, 0, true}}},
        {"up at the document start changes nothing", {0, 0, true}, {}, Anchor::AnchorNone, {-1},
         {false, {}, {}, 0, Anchor::AnchorNone, {0, 0, true}}},
        {"down on the last line selects past the last end mark", {2, 1, false}, {}, Anchor::AnchorNone, {1},
         {true, {2, 1, false}, {2, 4, false}, 3, Anchor::AnchorRight, {2, 4, false}}},
        {"a second down moves the end back to the length", {2, 1, false}, {}, Anchor::AnchorNone, {1, 1},
         {true, {2, 1, false}, {2, 3, false}, 2, Anchor::AnchorRight, {2, 3, false}}},
        {"up then down returns to no selection", {1, 11, false}, {}, Anchor::AnchorNone, {-1, 1},
         {false, {}, {}, 0, Anchor::AnchorNone, {1, 11, false}}},
        {"down from a wrapped line keeps the column", {1, 2, false}, {}, Anchor::AnchorNone, {1},
         {true, {1, 2, false}, {1, 10, false}, 8, Anchor::AnchorRight, {1, 10, false}}},
        {"down twice crosses into the next paragraph", {1, 10, false}, {}, Anchor::AnchorNone, {1, 1},
         {true, {1, 10, false}, {2, 2, false}, 11, Anchor::AnchorRight, {2, 2, false}}},
        {"up from a paragraph's first line goes to the previous one's last line", {1, 2, false}, {},
         Anchor::AnchorNone, {-1}, {true, {0, 2, false}, {1, 2, false}, 3, Anchor::AnchorLeft, {0, 2, false}}},
        {"a selection with anchor none is cleared", {1, 2, false}, std::pair<Pos, Pos>{{1, 2, false}, {1, 4, false}},
         Anchor::AnchorNone, {1}, {false, {}, {}, 0, Anchor::AnchorNone, {1, 2, false}}},
        {"anchor right moved up past its start exchanges the ends", {1, 12, false},
         std::pair<Pos, Pos>{{1, 10, false}, {1, 12, false}}, Anchor::AnchorRight, {-1},
         {true, {1, 4, false}, {1, 10, false}, 6, Anchor::AnchorLeft, {1, 4, false}}},
        {"anchor left inside the last line of a paragraph collapses into the next one", {1, 17, false},
         std::pair<Pos, Pos>{{1, 17, false}, {1, 18, false}}, Anchor::AnchorLeft, {1},
         {false, {}, {}, 0, Anchor::AnchorNone, {2, 1, false}}},
        {"a count of 0 does nothing", {1, 2, false}, {}, Anchor::AnchorNone, {0},
         {false, {}, {}, 0, Anchor::AnchorNone, {1, 2, false}}},
    };
    for (const Case& c : cases) {
        PositionsFixture f;
        f.fill(texts);
        // Either a range with the case's anchor or a bare caret. The goal x is read only after
        // this setup.
        if (c.selection)
            f.select(c.selection->first, c.selection->second, c.anchor);
        else
            f.place(c.caret.paragraph, c.caret.offset, c.caret.bias);
        const double goal = f.caret().caretOffset;
        for (const int64_t key : c.keys)
            f.doc.addToSelectionByLine(key);
        expectOutcome(f, c.want, c.what);
        EXPECT_EQ(f.caret().caretOffset, goal) << c.what << ": line moves keep the goal x";
    }
}

// A caret at (1, 0, true) has goal x 0, so each down press ends exactly at the next line's start:
// 8, then 16, then 20, one past the paragraph's length of 19.
TEST(FTDocumentExtend, ShiftDownWithGoalZeroTakesWholeLines)
{
    PositionsFixture f;
    f.fill({U"abc", U"aaaaaaa bbbbbbb ccc", U"xyz"});
    f.place(1, 0, true);
    const std::pair<Pos, Pos> want[] = {
        {{1, 0, true}, {1, 8, false}},  // exactly line 0
        {{1, 0, true}, {1, 16, false}}, // and line 1
        {{1, 0, true}, {1, 20, false}}, // the paragraph's last line: past its end mark
    };
    for (const auto& w : want) {
        f.doc.addToSelectionByLine(1);
        EXPECT_EQ(f.range(), w);
    }
}
