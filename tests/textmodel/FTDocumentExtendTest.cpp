// Tests of extending the selection from the keyboard: Shift+Left/Right by characters, Shift+Up/Down by lines,
// the collapse check and the line range check.
#include "FTTab.h"
#include "LayoutFixture.h"
#include "PositionsFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

using Anchor = FTDocument::AnchorTag;

struct Outcome {
    bool selected;
    Pos start; // the range's ends when selected
    Pos end;
    int64_t length;
    Anchor anchor;
    Pos caret;
};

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

const std::vector<std::u32string> kTwoThrees{U"abc", U"def"};
const std::vector<std::u32string> kTwoEmptyTwo{U"ab", U"", U"cd"};

} // namespace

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
    struct Case {
        const char* what;
        std::vector<std::u32string> texts;
        Pos start, end;
        Anchor anchor;
        std::vector<int64_t> keys;
        Outcome want;
    };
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
    for (const Case& c : cases) {
        PositionsFixture f;
        f.fill(c.texts);
        f.select(c.start, c.end, c.anchor);
        for (const int64_t key : c.keys)
            f.doc.addToSelection(key);
        expectOutcome(f, c.want, c.what);
    }
}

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
        int64_t p = c.paragraph;
        int64_t line = c.line;
        EXPECT_EQ(f.doc.addToSelectionByLineRangeCheck(p, line), c.answer) << c.what;
        EXPECT_EQ(p, c.wantParagraph) << c.what;
        EXPECT_EQ(line, c.wantLine) << c.what;
    }
}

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
        {"up from the end of a paragraph's line 0 selects from its start", {1, 8, false}, {}, Anchor::AnchorNone,
         {-1}, {true, {1, 0, true}, {1, 8, false}, 8, Anchor::AnchorLeft, {1, 0, true}}},
        {"a whole wrapped paragraph, anchor left: down moves the start to its second line", {1, 0, true},
         std::pair<Pos, Pos>{{1, 0, true}, {2, 0, true}}, Anchor::AnchorLeft, {1},
         {true, {1, 8, false}, {1, 20, false}, 12, Anchor::AnchorLeft, {1, 8, false}}},
        {"anchor right up from line 0 into the previous paragraph collapses when adjacent", {1, 5, false},
         std::pair<Pos, Pos>{{1, 0, true}, {1, 5, false}}, Anchor::AnchorRight, {-1},
         {false, {}, {}, 0, Anchor::AnchorNone, {0, 4, false}}},
        {"a count of 0 does nothing", {1, 2, false}, {}, Anchor::AnchorNone, {0},
         {false, {}, {}, 0, Anchor::AnchorNone, {1, 2, false}}},
    };
    for (const Case& c : cases) {
        PositionsFixture f;
        f.fill(texts);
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

TEST(FTDocumentExtend, ShiftDownKeepsTheGoalThroughANarrowerLine)
{
    PositionsFixture f;
    f.fill({U"abcdefgh", U"ab", U"abcdefgh", U"abcdefgh"});
    f.place(0, 4);
    const Pos ends[] = {{1, 3, false}, {2, 4, false}, {3, 4, false}};
    for (const Pos& end : ends) {
        f.doc.addToSelectionByLine(1);
        EXPECT_EQ(f.range(), (std::pair<Pos, Pos>{{0, 4, false}, end}));
    }
    EXPECT_EQ(f.caret().caretOffset, 40);
}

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

    // Up with goal 0 from a whole-line selection aims past the line's end (the goal x 2147483647), so the
    // end goes back to the end of the line above rather than collapsing onto the start.
    f.place(1, 0, true);
    f.doc.addToSelectionByLine(1);
    f.doc.addToSelectionByLine(1);
    f.doc.addToSelectionByLine(-1);
    EXPECT_EQ(f.range(), (std::pair<Pos, Pos>{{1, 0, true}, {1, 8, false}}));
    EXPECT_EQ(f.doc.anchorTag(), Anchor::AnchorRight);
}

namespace {

// Every position the document hands out lies inside it: a paragraph of the list and an offset from 0 to
// its length + 1.
::testing::AssertionResult inside(PositionsFixture& f, const FTInsertionOffset& p)
{
    if (p.paragraph < 0 || p.paragraph >= f.doc.getParagraphCount())
        return ::testing::AssertionFailure() << p.dump().toStdString() << " names no paragraph";
    const int64_t length = f.doc.getParagraph(p.paragraph)->getLength();
    if (p.offset < 0 || p.offset > length + 1)
        return ::testing::AssertionFailure() << p.dump().toStdString() << " lies outside 0.." << length + 1;
    return ::testing::AssertionSuccess();
}

} // namespace

TEST(FTDocumentExtend, ASeededRandomWalkOfKeysAndClicksStaysInsideTheDocument)
{
    for (const bool pageView : {false, true}) {
        for (const uint32_t seed : {7u, 1234u, 99991u}) {
            PositionsFixture f(pageView);
            f.doc.setPageSpace(12);
            const QString link = QStringLiteral("https://link.example/");
            f.add({f.run(U"The quick brown fox jumps over the lazy dog")});
            f.add({});
            f.add({f.run(U"ab"), std::make_shared<FTTab>(&f.control, true), f.run(U"cd ef", link)});
            f.add({f.run(U"x"), std::make_shared<LayoutPicture>(&f.control, 30, 20), f.run(U"y zz")});
            f.add({});
            f.add({});
            for (int i = 0; i < 8; ++i)
                f.add({f.run(std::u32string(size_t(1 + (i * 7) % 13), U'a' + char32_t(i)) + U" end")});
            f.add({f.run(U"last words here", link)});
            f.layout();
            f.place(0, 0, true);

            std::mt19937 random(seed);
            const auto pick = [&](int n) { return int(random() % uint32_t(n)); };
            bool bias = false;
            int64_t selectedSteps = 0;
            std::set<int64_t> visited;
            const auto collapse = [&]() {
                f.doc.deselectAll();
                f.doc.setAnchor();
            };
            for (int step = 0; step < 3000; ++step) {
                const int op = pick(16);
                const int64_t dir = pick(2) == 0 ? -1 : 1;
                const std::string what = "seed " + std::to_string(seed) + (pageView ? " page" : " normal")
                                         + " view, step " + std::to_string(step) + ", operation "
                                         + std::to_string(op);
                ASSERT_NO_THROW({
                    switch (op) {
                    case 0:
                    case 1:
                        f.doc.addToSelection(dir);
                        break;
                    case 2:
                    case 3:
                        f.doc.addToSelectionByLine(dir);
                        break;
                    case 4:
                    case 5:
                        collapse();
                        f.doc.moveInsertionPoint(dir, true);
                        break;
                    case 6:
                    case 7:
                        collapse();
                        f.doc.moveInsertionPointByLine(dir, Numeric::truncToInt64(f.caret().getCaretOffset(false)),
                                                       f.control.getDisplayScale());
                        break;
                    case 8:
                        collapse();
                        if (dir < 0)
                            f.doc.moveInsertionPointToLineStart(true);
                        else
                            f.doc.moveInsertionPointToLineEnd(true);
                        break;
                    case 9:
                        collapse();
                        if (dir < 0)
                            f.doc.moveInsertionPointToParagraphStart(true);
                        else
                            f.doc.moveInsertionPointToParagraphEnd(true);
                        break;
                    case 10: {
                        collapse();
                        const FTInsertionOffset word = f.doc.findWordBoundaryAtInsertion(dir > 0, pick(2) == 0);
                        EXPECT_TRUE(inside(f, word)) << what;
                        f.doc.setInsertionPoint(&word, true);
                        break;
                    }
                    case 11: {
                        collapse();
                        bias = false;
                        f.doc.findInsertionPoint(pick(400) - 50, pick(800) - 50, bias);
                        break;
                    }
                    case 12: {
                        std::optional<FTInsertionOffset> start;
                        std::optional<FTInsertionOffset> end;
                        const FTInsertionOffset caret = f.doc.getInsertionOffset();
                        if (f.doc.findWordBoundaryAtOffset(&caret, start, end)) {
                            EXPECT_TRUE(inside(f, *start) && inside(f, *end)) << what;
                        }
                        start.reset();
                        end.reset();
                        if (f.doc.findHyperLinkBoundaryAtOffset(caret, start, end)) {
                            EXPECT_TRUE(inside(f, *start) && inside(f, *end)) << what;
                        }
                        break;
                    }
                    case 13:
                        collapse();
                        if (dir < 0) {
                            f.doc.moveInsertionPointToBeginning(true);
                            f.doc.moveToPage(0);
                        } else {
                            f.doc.moveToPage(f.doc.getNumberOfPages());
                            f.doc.moveInsertionPointToEnd(true);
                        }
                        break;
                    case 14: {
                        const std::optional<FTInsertionOffset> p = f.doc.findXYOffset(pick(300), pick(400));
                        if (p) {
                            EXPECT_TRUE(inside(f, *p)) << what;
                        }
                        break;
                    }
                    default:
                        f.doc.addToSelection(dir * (1 + pick(3)));
                        break;
                    }
                }) << what;
                ASSERT_TRUE(inside(f, f.doc.getInsertionOffset())) << what << ": the caret";
                visited.insert(f.doc.getInsertionOffset().paragraph);
                if (f.doc.isSelected()) {
                    ++selectedSteps;
                    FTInsertionOffset s;
                    FTInsertionOffset e;
                    f.doc.getSelectionRange(s, e);
                    ASSERT_TRUE(inside(f, s)) << what << ": the selection start";
                    ASSERT_TRUE(inside(f, e)) << what << ": the selection end";
                    ASSERT_LE(s.operator_compare(&e), 0) << what << ": the ends in order";
                }
            }
            // The walk is not vacuous: it selected often and reached every paragraph.
            EXPECT_GT(selectedSteps, 300) << seed;
            EXPECT_EQ(int64_t(visited.size()), f.doc.getParagraphCount()) << seed;
        }
    }
}

TEST(FTDocumentExtend, AnEndLandingBeforeALineOpeningTabTakesTheTab)
{
    // Shift+Down at goal 0 onto a paragraph that opens with a tab: the end lands at the line's start and
    // takes the indivisible item there; a line opening with text is left as it is.
    struct Case {
        const char* what;
        bool tabFirst;
        Pos end;
    };
    const Case cases[] = {
        {"a tab opens the line", true, {1, 1, false}},
        {"text opens the line", false, {1, 0, true}},
    };
    for (const Case& c : cases) {
        PositionsFixture f;
        f.add({f.run(U"abc")});
        if (c.tabFirst)
            f.add({std::make_shared<FTTab>(&f.control, true), f.run(U"de")});
        else
            f.add({f.run(U"de"), std::make_shared<FTTab>(&f.control, true)});
        f.layout();
        f.place(0, 0, true);
        f.doc.addToSelectionByLine(1);
        EXPECT_EQ(f.range(), (std::pair<Pos, Pos>{{0, 0, true}, c.end})) << c.what;
    }
}
