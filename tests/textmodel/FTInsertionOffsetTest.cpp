// Tests of document positions: clamping, moves, arithmetic across paragraph ends, distance and comparison.
#include "FTInsertionOffset.h"

#include "FTDocument.h"
#include "FTLine.h"
#include "FTParagraph.h"
#include "FakeControl.h"
#include "PositionSupport.h"
#include "FixedTextMetrics.h"
#include "RuntimeException.h"
#include "TextMetrics.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace {

// A document of three paragraphs of lengths 5, 0 and 7.
class FTInsertionOffsetTest : public ::testing::Test {
protected:
    // Checks FTInsertionOffset, a (paragraph, offset, bias) place in an FTDocument, against the
    // fixed three-paragraph document built here, after control.doc is pointed at that document.
    // at() goes through the constructor, while raw() sets the three fields directly, so tests can
    // pose places that the constructor or set() would change. Most tests run case tables that
    // compare posOf triples with Pos values and print the case on failure. The last test installs
    // FixedTextMetrics and narrows the page so that a paragraph wraps, which lets the
    // line-boundary queries be checked against composed lines.
    FTInsertionOffsetTest()
    {
        control.doc = &doc;
        for (const std::u32string& text : {std::u32string(U"abcde"), std::u32string(), std::u32string(U"abcdefg")})
            doc.addNewParagraph(nullptr)->insertString(0, text);
    }

    // The constructor turns negative values into 0 but does not check them against the document.
    FTInsertionOffset at(int64_t p, int64_t o, bool bias = false) { return FTInsertionOffset(&doc, p, o, bias); }
    // A position with exactly these fields, below the constructor's raising of negative values.
    FTInsertionOffset raw(int64_t p, int64_t o, bool bias = false)
    {
        // Starts from the document-only constructor, whose (0,0,true) is then overwritten field by
        // field.
        FTInsertionOffset io(&doc);
        io.paragraph = p;
        io.offset = o;
        io.bias = bias;
        return io;
    }

    FakeControl control;
    // Declared after control because members are built in declaration order and this initializer
    // calls control.BackgroundColor().
    FTDocument doc{&control, control.BackgroundColor()};
};

TEST_F(FTInsertionOffsetTest, ConstructionRaisesNegativeValuesAndCloneKeepsTheDocument)
{
    // The document-only constructor gives bias true; with explicit arguments, the given bias is
    // kept even at offset 0.
    EXPECT_EQ(posOf(FTInsertionOffset(&doc)), (Pos{0, 0, true}));
    EXPECT_EQ(posOf(at(-1, -1, false)), (Pos{0, 0, false}));
    // Not checked against the document.
    EXPECT_EQ(posOf(at(9, 40, true)), (Pos{9, 40, true}));

    FTInsertionOffset cleared = at(2, 3, true);
    // clear gives (-1,-1,false); cloning that unset place gives (0,0,false) on the same document.
    cleared.clear();
    EXPECT_EQ(posOf(cleared), (Pos{-1, -1, false}));
    EXPECT_FALSE(cleared.isSet());
    const FTInsertionOffset c = cleared.clone();
    EXPECT_EQ(posOf(c), (Pos{0, 0, false}));
    EXPECT_EQ(c.doc, &doc);

    // A copy is independent of its source.
    FTInsertionOffset a = at(2, 3);
    FTInsertionOffset b = a;
    b.offset = 6;
    EXPECT_EQ(a.offset, 3);
    EXPECT_EQ(b.offset, 6);
}

TEST_F(FTInsertionOffsetTest, CopyTakesTheFieldsUncheckedAndRefusesNone)
{
    FTInsertionOffset io = at(0, 0);
    const FTInsertionOffset other = raw(8, 99, true);
    // copy keeps (8,99) even though the document has three paragraphs: nothing is clamped.
    io.copy(&other);
    EXPECT_EQ(posOf(io), (Pos{8, 99, true}));
    EXPECT_THROW(io.copy(nullptr), NilObjectException);
}

TEST_F(FTInsertionOffsetTest, SetClampsIntoTheDocument)
{
    struct Case {
        int64_t paragraph, offset;
        Pos expected;
    };
    // Paragraph 0 has length 5, so offset 9 is cut to 6, one past its end. Each result has bias
    // true only at offset 0, even though every case starts from bias true at offset 3, so set
    // recomputes the bias.
    const std::vector<Case> cases = {
        {5, 3, {2, 7, false}},   // beyond the last paragraph: the document end
        {0, 9, {0, 6, false}},   // L + 4 becomes L + 1
        {0, 6, {0, 6, false}},   // L + 1 stands
        {0, 5, {0, 5, false}},
        {0, 0, {0, 0, true}},
        {0, -3, {0, 0, true}},
        {1, 4, {1, 0, true}},    // an empty paragraph has offset 0 only
        {2, 1, {2, 1, false}},
    };
    for (const Case& c : cases) {
        FTInsertionOffset io = at(0, 3, true);
        io.set(c.paragraph, c.offset);
        EXPECT_EQ(posOf(io), c.expected) << "set(" << c.paragraph << ", " << c.offset << ")";
    }

    FTInsertionOffset io = at(2, 2);
    // set(nullptr) moves to (0,0,true); set(&other) clamps other's (1,3) to (1,0,true) in the
    // empty paragraph.
    io.set(nullptr);
    EXPECT_EQ(posOf(io), (Pos{0, 0, true}));
    const FTInsertionOffset other = raw(1, 3, false);
    io.set(&other);
    EXPECT_EQ(posOf(io), (Pos{1, 0, true}));
    // An unset position stays unset rather than being looked up.
    FTInsertionOffset unset = at(0, 0);
    unset.clear();
    io.set(&unset);
    EXPECT_FALSE(io.isSet());
}

TEST_F(FTInsertionOffsetTest, ParagraphQueries)
{
    struct Case {
        Pos at;
        bool beginning, end;
    };
    // For length 5, offsets 5 and 6 both count as the end. At offset 0 of an empty paragraph, bias
    // true means beginning and bias false means end.
    const std::vector<Case> cases = {
        {{0, 0, false}, true, false},
        {{0, 3, true}, false, false},
        {{0, 5, false}, false, true},
        {{0, 6, false}, false, true},
        {{1, 0, true}, true, false},   // an empty paragraph follows the bias
        {{1, 0, false}, false, true},
    };
    for (const Case& c : cases) {
        const FTInsertionOffset io = raw(c.at.paragraph, c.at.offset, c.at.bias);
        EXPECT_EQ(io.isBeginningOfParagraph(), c.beginning) << c.at;
        EXPECT_EQ(io.isEndOfParagraph(), c.end) << c.at;
    }
    // A place naming no paragraph, whether past the last one or unset, throws from the paragraph
    // queries.
    EXPECT_THROW(raw(3, 0).isBeginningOfParagraph(), NilObjectException);
    EXPECT_THROW(raw(-1, -1).isEndOfParagraph(), NilObjectException);
    EXPECT_THROW(raw(3, 0).isBetweenLines(), NilObjectException);

    // isBeginning ignores the bias; isEnd holds for any offset of at least 7 in the last
    // paragraph, and never for the empty middle one.
    EXPECT_TRUE(raw(0, 0, false).isBeginning());
    EXPECT_FALSE(raw(0, 1).isBeginning());
    EXPECT_TRUE(raw(2, 7).isEnd());
    EXPECT_TRUE(raw(2, 8).isEnd());
    EXPECT_FALSE(raw(2, 6).isEnd());
    EXPECT_FALSE(raw(1, 0).isEnd());
    EXPECT_FALSE(raw(7, 0).isEnd()); // names no paragraph, but never fails
    EXPECT_FALSE(raw(-1, -1).isEnd());

    EXPECT_EQ(raw(1, 4, true).getParagraph(), doc.getParagraph(1));
    EXPECT_EQ(raw(3, 0).getParagraph(), nullptr);
    EXPECT_EQ(raw(1, 4, true).dump(), QStringLiteral("(1, 4, true)"));
    EXPECT_EQ(raw(-1, -1, false).dump(), QStringLiteral("(-1, -1, false)"));
}

TEST_F(FTInsertionOffsetTest, AWithoutDocumentFailsCleanly)
{
    // A default-built place has no document, so every query that needs one throws.
    const FTInsertionOffset none;
    EXPECT_THROW(none.getParagraph(), NilObjectException);
    EXPECT_THROW((void)none.operator_add(1), NilObjectException);
    EXPECT_THROW(none.isEnd(), NilObjectException);
    // Comparison consults no document.
    EXPECT_EQ(none.operator_compare(&none), 0);
}

TEST_F(FTInsertionOffsetTest, MovesInPlace)
{
    // Moving to the previous paragraph lands on its end with bias false; moving to the next lands
    // on its start with bias true.
    FTInsertionOffset io = at(1, 0);
    io.moveToEnd();
    EXPECT_EQ(posOf(io), (Pos{2, 7, false}));
    io.moveToBeginningOfParagraph();
    EXPECT_EQ(posOf(io), (Pos{2, 0, true}));
    io.moveToEndOfParagraph();
    EXPECT_EQ(posOf(io), (Pos{2, 7, false}));
    io.moveToNextParagraph(); // at the last paragraph: no change
    EXPECT_EQ(posOf(io), (Pos{2, 7, false}));
    io.moveToPreviousParagraph();
    EXPECT_EQ(posOf(io), (Pos{1, 0, false}));
    io.moveToPreviousParagraph();
    EXPECT_EQ(posOf(io), (Pos{0, 5, false}));
    io.moveToPreviousParagraph(); // at paragraph 0: no change
    EXPECT_EQ(posOf(io), (Pos{0, 5, false}));
    io.moveToNextParagraph();
    EXPECT_EQ(posOf(io), (Pos{1, 0, true}));
    io.moveToBeginning();
    EXPECT_EQ(posOf(io), (Pos{0, 0, true}));

    FTInsertionOffset lost = raw(4, 2);
    EXPECT_THROW(lost.moveToEndOfParagraph(), NilObjectException);
}

TEST_F(FTInsertionOffsetTest, AddingAndSubtractingCounts)
{
    struct Case {
        Pos from;
        int64_t n;
        Pos expected;
    };
    // Offset L + 1 already stands for the next paragraph's start, so (0,6) + 0 gives (1,0). In the
    // last paragraph there is no next one, so (2,8) clamps to (2,7). Results have bias true
    // exactly at offset 0.
    const std::vector<Case> cases = {
        {{0, 2, true}, 3, {0, 5, false}},    // inside: bias false away from offset 0
        {{0, 2, false}, -2, {0, 0, true}},
        {{0, 5, false}, 1, {1, 0, true}},    // (p, L) + 1
        {{0, 6, false}, 1, {1, 0, true}},    // (p, L + 1) + 1
        {{0, 6, false}, 0, {1, 0, true}},    // (p, L + 1) + 0
        {{1, 0, true}, 1, {2, 0, true}},     // an empty paragraph is already at its end
        {{1, 0, true}, -1, {0, 5, false}},   // (p, 0) − 1
        {{2, 0, true}, -1, {1, 0, true}},    // onto an empty paragraph
        {{2, 7, false}, 1, {2, 7, false}},   // the document end stays
        {{2, 8, false}, 1, {2, 7, false}},
        {{2, 8, false}, 0, {2, 7, false}},
        {{0, 0, true}, -1, {0, 0, true}},    // the document start stays
        {{0, 3, false}, 4, {2, 0, true}},    // several steps: (0,4) (0,5) (1,0) (2,0)
        {{2, 2, false}, -4, {0, 5, false}},  // (2,1) (2,0) (1,0) (0,5)
        {{0, 0, true}, 100, {2, 7, false}},
        {{2, 3, false}, -100, {0, 0, true}},
    };
    for (const Case& c : cases) {
        const FTInsertionOffset from = raw(c.from.paragraph, c.from.offset, c.from.bias);
        // All four operator forms must agree: add n, addRight n, subtract −n and subtractRight −n.
        const std::optional<FTInsertionOffset> sum = from.operator_add(c.n);
        ASSERT_TRUE(sum.has_value()) << c.from << " + " << c.n;
        EXPECT_EQ(posOf(*sum), c.expected) << c.from << " + " << c.n;
        EXPECT_EQ(sum->doc, &doc);
        EXPECT_EQ(posOf(*from.operator_addRight(c.n)), c.expected);
        EXPECT_EQ(posOf(*from.operator_subtract(-c.n)), c.expected);
        EXPECT_EQ(posOf(*from.operator_subtractRight(-c.n)), c.expected);
        // The receiver never changes.
        EXPECT_EQ(posOf(from), c.from);
    }

    FTInsertionOffset unset = at(0, 0);
    unset.clear();
    // An unset receiver, or one naming no paragraph, gives an empty optional instead of throwing.
    EXPECT_FALSE(unset.operator_add(1).has_value());
    EXPECT_FALSE(raw(3, 0).operator_subtract(int64_t(1)).has_value());
}

// A move by n agrees with n single steps, in both directions, from every place of the document.
TEST_F(FTInsertionOffsetTest, CountsAreSeriesOfSingleSteps)
{
    // The starts include (0,6) and (2,8), one past a paragraph's end, so normalizing is stepped
    // through as well.
    const std::vector<std::pair<int64_t, int64_t>> starts = {{0, 0}, {0, 2}, {0, 5}, {0, 6}, {1, 0},
                                                             {2, 0}, {2, 4}, {2, 7}, {2, 8}};
    for (const auto& [p, o] : starts) {
        for (int64_t n = -16; n <= 16; ++n) {
            FTInsertionOffset stepped = raw(p, o, false);
            const int64_t step = n < 0 ? -1 : 1;
            // A jump by 0 still normalizes, for example (0,6) to (1,0), so the stepped side
            // applies + 0 once to match.
            if (n == 0)
                stepped = *stepped.operator_add(0);
            // Runs |n| single steps toward the sign of n.
            for (int64_t i = 0; i != n; i += step)
                stepped = *stepped.operator_add(step);
            const FTInsertionOffset jumped = *raw(p, o, false).operator_add(n);
            EXPECT_EQ(posOf(jumped), posOf(stepped)) << "(" << p << ", " << o << ") + " << n;
        }
    }
}

TEST_F(FTInsertionOffsetTest, DistanceSkipsEndMarksAndCountsEmptyParagraphsOnce)
{
    struct Case {
        Pos receiver, other;
        int64_t distance;
    };
    // The distance is receiver minus other. For (2,9) − (0,5), offset 9 is limited to 7, giving 0
    // left in paragraph 0, plus 1 for the empty paragraph, plus 7, which makes 8.
    const std::vector<Case> cases = {
        {{2, 1, false}, {0, 2, false}, 5},   // 3 + 1 + 1
        {{0, 2, false}, {2, 1, false}, -5},
        {{1, 0, false}, {0, 0, false}, 5},   // the end mark is not counted
        {{2, 0, false}, {1, 0, false}, 1},   // an empty paragraph counts one
        {{2, 1, false}, {2, 6, false}, -5},  // same paragraph: plain difference, unclamped
        {{2, 9, false}, {2, 0, false}, 9},
        {{2, 9, false}, {0, 5, false}, 8},   // the later offset is limited to its paragraph's length
    };
    for (const Case& c : cases) {
        const FTInsertionOffset r = raw(c.receiver.paragraph, c.receiver.offset);
        const FTInsertionOffset o = raw(c.other.paragraph, c.other.offset);
        EXPECT_EQ(r.operator_subtract(o), c.distance) << c.receiver << " - " << c.other;
        EXPECT_EQ(r.operator_subtractRight(o), c.distance);
    }
    // A receiver naming no paragraph throws.
    EXPECT_THROW(raw(4, 0).operator_subtract(raw(0, 0)), NilObjectException);
}

TEST_F(FTInsertionOffsetTest, ComparisonIgnoresTheBiasAndPutsUnsetPositionsFirst)
{
    FTInsertionOffset unset = at(0, 0);
    unset.clear();
    struct Case {
        FTInsertionOffset a, b;
        int64_t expected;
    };
    // Places are ordered by paragraph and then by offset, with the bias ignored. An unset place
    // gives −1 in either order and against itself, and so does a null argument.
    const std::vector<Case> cases = {
        {raw(1, 4, true), raw(1, 4, false), 0},
        {raw(1, 4), raw(1, 3), 1},
        {raw(1, 3), raw(1, 4), -1},
        {raw(2, 0), raw(1, 9), 1},
        {raw(0, 9), raw(1, 0), -1},
        {unset, raw(0, 0), -1},
        {raw(0, 0), unset, -1},
        {unset, unset, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.a.operator_compare(&c.b), c.expected)
            << c.a.dump().toStdString() << " vs " << c.b.dump().toStdString();
    EXPECT_EQ(raw(0, 0).operator_compare(nullptr), -1);
}

TEST_F(FTInsertionOffsetTest, EqualityIsTheSamePlaceWhateverTheBiasOrDocument)
{
    FTDocument other{&control, control.BackgroundColor()};
    FTInsertionOffset elsewhere = raw(1, 4);
    elsewhere.doc = &other;
    FTInsertionOffset cleared = at(2, 3);
    cleared.clear();
    struct Case {
        FTInsertionOffset a, b;
        bool equal;
    };
    // Equality compares only paragraph and offset; the bias and the document are ignored, so a
    // cleared place equals raw(-1, -1, true).
    const std::vector<Case> cases = {
        {raw(1, 4, true), raw(1, 4, false), true},
        {raw(1, 4), elsewhere, true},
        {raw(1, 4), raw(1, 3), false},
        {raw(1, 4), raw(2, 4), false},
        {raw(0, 0), cleared, false},
        {cleared, raw(-1, -1, true), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a == c.b, c.equal) << c.a.dump().toStdString() << " vs " << c.b.dump().toStdString();
        EXPECT_EQ(c.b == c.a, c.equal) << c.b.dump().toStdString() << " vs " << c.a.dump().toStdString();
        EXPECT_EQ(c.a != c.b, !c.equal);
    }
}

TEST_F(FTInsertionOffsetTest, SelectionEndsTakeTheSideOfTheSelectedText)
{
    struct Case {
        Pos start, end;
        bool startBias, endBias;
    };
    // At offset 0 the bias becomes true and at offset L it becomes false. In an empty paragraph
    // the start takes true and the end takes false. Other places, including offsets past L, keep
    // their bias.
    const std::vector<Case> cases = {
        {{0, 0, false}, {0, 5, true}, true, false},
        {{0, 5, true}, {2, 0, false}, false, true},
        {{0, 2, false}, {2, 3, true}, false, true},  // elsewhere: kept
        {{0, 2, true}, {2, 3, false}, true, false},
        {{1, 0, false}, {1, 0, true}, true, false},  // one empty paragraph: its beginning to its end
        {{0, 6, true}, {2, 8, true}, true, true},    // past the end mark: kept
    };
    for (const Case& c : cases) {
        FTInsertionOffset s = raw(c.start.paragraph, c.start.offset, c.start.bias);
        FTInsertionOffset e = raw(c.end.paragraph, c.end.offset, c.end.bias);
        FTInsertionOffset::setRelativeEndBias(s, e);
        EXPECT_EQ(s.bias, c.startBias) << c.start << " .. " << c.end;
        EXPECT_EQ(e.bias, c.endBias) << c.start << " .. " << c.end;
    }

    // An end outside the document raises before either bias changes (the start at offset 0 included).
    FTInsertionOffset s = raw(0, 0, false);
    FTInsertionOffset e = raw(5, 1, true);
    EXPECT_THROW(FTInsertionOffset::setRelativeEndBias(s, e), NilObjectException);
    EXPECT_FALSE(s.bias);
    EXPECT_TRUE(e.bias);
}

TEST_F(FTInsertionOffsetTest, LineBoundariesFollowTheComposedLines)
{
    // A paragraph not laid out has no lines: every place counts as a line start.
    bool isStart = false;
    EXPECT_TRUE(raw(2, 3).isBetweenLines(isStart));
    EXPECT_TRUE(isStart);

    // The Scope keeps FixedTextMetrics installed while it lives, so composeLines below measures
    // with them.
    TextMetrics::Scope metrics{std::make_shared<FixedTextMetrics>()};
    doc.setPageWidth(3.25); // 90 points of text between the 1 in margins
    const std::shared_ptr<FTParagraph> p = doc.getParagraph(2);
    p->insertString(7, U" hijk lmnop qrstu");
    p->composeLines();
    ASSERT_GT(p->getLineCount(), 1);
    // The length of the first line is the offset at which the second line begins.
    const int64_t wrap = p->getLine(0)->getLength();
    ASSERT_GT(wrap, 1);

    struct Case {
        int64_t offset;
        bool bias;
        bool between, start;
    };
    // At the wrap offset both biases count as between lines, and only bias true reports a line
    // start; the paragraph end is between lines but not a start.
    const std::vector<Case> cases = {
        {0, true, true, true},
        {1, false, false, false},
        {wrap, true, true, true},    // the start of the second line
        {wrap, false, true, false},  // the end of the first line
        {wrap - 1, false, false, false},
        {p->getLength(), false, true, false},
    };
    for (const Case& c : cases) {
        // isStart is preset to the opposite of the expected value, so the check shows that
        // isBetweenLines writes it.
        isStart = !c.start;
        EXPECT_EQ(raw(2, c.offset, c.bias).isBetweenLines(isStart), c.between) << c.offset << " " << c.bias;
        EXPECT_EQ(isStart, c.start) << c.offset << " " << c.bias;
        EXPECT_EQ(raw(2, c.offset, c.bias).isBetweenLines(), c.between);
    }
}

} // namespace
