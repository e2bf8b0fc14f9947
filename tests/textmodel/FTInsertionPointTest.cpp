// Tests of the caret: placement and its clamping, change reports, the page piece of the caret's line, its x
// offset, the document's caret entry points and the blink timer.
#include "FTInsertionPoint.h"

#include "FTDocument.h"
#include "FTInsertionPointTimer.h"
#include "FTLine.h"
#include "FTParagraph.h"
#include "FTParagraphProxy.h"
#include "FakeControl.h"
#include "PositionSupport.h"
#include "FixedTextMetrics.h"
#include "RuntimeException.h"
#include "TextMetrics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A document that counts its compositions and can be told to compose nothing.
class CaretDocument : public FTDocument {
public:
    using FTDocument::FTDocument;
    void compose() override
    {
        ++composes;
        if (composeForReal)
            FTDocument::compose();
    }
    int composes = 0;
    bool composeForReal = true;
};

// Three paragraphs of lengths 5, 0 and 7 in fixed-advance metrics (12 points a character at the default
// size), on a page with 90 points of text width (7 characters a line).
class FTInsertionPointTest : public ::testing::Test {
protected:
    FTInsertionPointTest()
    {
        control.doc = &doc;
        doc.setPageWidth(3.25);
        for (const std::u32string& text : {std::u32string(U"abcde"), std::u32string(), std::u32string(U"abcdefg")})
            doc.addNewParagraph(nullptr)->insertString(0, text);
    }

    FTInsertionPoint& caret() { return *doc.getInsertionPoint(); }
    std::vector<std::pair<Pos, Pos>> reports()
    {
        std::vector<std::pair<Pos, Pos>> out;
        for (const auto& [previous, current] : control.caretChanges)
            out.emplace_back(posOf(previous), posOf(current));
        return out;
    }

    TextMetrics::Scope metrics{std::make_shared<FixedTextMetrics>()};
    FakeControl control;
    CaretDocument doc{&control, control.BackgroundColor()};
};

// Paragraph 2 grows to 48 characters in eight lines: offsets 0..8, 8..13, 13..19, 19..25, 25..31, 31..37,
// 37..43, 43..48. In page view with 2.5 in pages (three lines a page) its pieces hold lines 0, 1..2, 3..4,
// 5..6 and 7.
class FTInsertionPointPagesTest : public FTInsertionPointTest {
protected:
    FTInsertionPointPagesTest()
    {
        doc.getParagraph(2)->insertString(7, U" hijk lmnop qrstu vwxyz 12345 67890 abcde");
    }
    void composePages()
    {
        control.pageView = true;
        doc.setPageHeight(2.5);
        doc.compose();
        ASSERT_EQ(paragraph().getProxyItemCount(), 5);
    }
    FTParagraph& paragraph() { return *doc.getParagraph(2); }
    int64_t pieceId(int64_t k) { return paragraph().getProxyItem(k)->getProxyId(); }
};

TEST_F(FTInsertionPointTest, ACaretStartsAtTheDocumentStart)
{
    FTInsertionPoint scratch(&control, &doc, false);
    EXPECT_EQ(posOf(scratch.io), (Pos{0, 0, false}));
    EXPECT_EQ(posOf(scratch.previousInsertionOffset), (Pos{0, 0, false}));
    EXPECT_EQ(scratch.previousInsertionOffset.doc, &doc);
    EXPECT_EQ(scratch.currentProxyParagraph, -1);
    EXPECT_TRUE(scratch.setProxy);
    EXPECT_FALSE(scratch.trackChanges);
    EXPECT_FALSE(scratch.getCaretState());
    EXPECT_EQ(scratch.getCaretOffset(false), 0.0);
    EXPECT_EQ(scratch.doc, &doc);
    EXPECT_EQ(scratch.parentControl, &control);

    // The document makes its own caret, reporting its moves.
    ASSERT_NE(doc.getInsertionPoint(), nullptr);
    EXPECT_TRUE(caret().trackChanges);
    EXPECT_EQ(caret().doc, &doc);
    EXPECT_EQ(posOf(doc.getInsertionOffset()), (Pos{0, 0, false}));

    // A scratch caret reports nothing.
    scratch.setInsertionPoint(int64_t(2), 3, false, false);
    EXPECT_EQ(posOf(scratch.io), (Pos{2, 3, false}));
    EXPECT_TRUE(control.caretChanges.empty());
}

TEST_F(FTInsertionPointTest, PlacementNormalisesTheRequest)
{
    struct Case {
        int64_t paragraph, offset;
        bool bias;
        Pos expected;
    };
    const std::vector<Case> cases = {
        {-3, 4, false, {0, 0, true}},   // before the first paragraph: the document start
        {9, 2, true, {2, 7, false}},    // beyond the last: its end
        {0, 3, true, {0, 3, true}},
        {0, 0, false, {0, 0, true}},    // the document start always has bias true
        {1, 0, false, {1, 0, false}},   // an empty paragraph keeps the bias asked for
        {1, 3, true, {1, 0, true}},
        {2, -4, false, {2, 0, false}},
        {2, 12, true, {2, 8, true}},    // clamped to after the end mark, keeping the bias asked for
    };
    for (const Case& c : cases) {
        caret().setInsertionPoint(c.paragraph, c.offset, false, c.bias);
        EXPECT_EQ(posOf(caret().io), c.expected) << c.paragraph << ", " << c.offset << ", " << c.bias;
        EXPECT_EQ(posOf(caret().previousInsertionOffset), c.expected);
    }
}

TEST_F(FTInsertionPointTest, ReportsCarryTheOldPlaceThenTheNewAndOnlyForAChangeOfPlace)
{
    caret().setInsertionPoint(int64_t(2), 3, false, false);
    EXPECT_EQ(reports(), (std::vector<std::pair<Pos, Pos>>{{{0, 0, false}, {2, 3, false}}}));
    EXPECT_EQ(posOf(caret().previousInsertionOffset), (Pos{2, 3, false}));

    caret().setInsertionPoint(int64_t(2), 3, false, false); // repeated
    caret().setInsertionPoint(int64_t(2), 3, false, true);  // the bias alone
    EXPECT_EQ(posOf(caret().io), (Pos{2, 3, true}));
    caret().setInsertionPoint(int64_t(5), 99, false, false); // clamped to the end: a change
    caret().setInsertionPoint(int64_t(9), 0, false, false);  // clamped back onto the same place
    EXPECT_EQ(reports(), (std::vector<std::pair<Pos, Pos>>{{{0, 0, false}, {2, 3, false}},
                                                           {{2, 3, true}, {2, 7, false}}}));
    EXPECT_EQ(posOf(caret().io), (Pos{2, 7, false}));
}

TEST_F(FTInsertionPointTest, AChangedBiasSurvivesARepeatedPlacement)
{
    caret().setInsertionPoint(int64_t(2), 3, false, false);
    caret().setBias(true);
    EXPECT_TRUE(caret().getBias());
    caret().setInsertionPoint(int64_t(2), 3, false, false);
    EXPECT_TRUE(caret().getBias());
    EXPECT_EQ(control.caretChanges.size(), 1u);
}

TEST_F(FTInsertionPointTest, TheOtherSettersPassTheirPlaceOn)
{
    const FTInsertionOffset position(&doc, 2, 4, true);
    caret().setInsertionPoint(&position, false);
    EXPECT_EQ(posOf(caret().io), (Pos{2, 4, true}));
    caret().setInsertionPoint(static_cast<const FTInsertionOffset*>(nullptr), false);
    EXPECT_EQ(posOf(caret().io), (Pos{0, 0, true}));
    caret().setInsertionPoint(doc.getParagraph(2).get(), 5, false, true);
    EXPECT_EQ(posOf(caret().io), (Pos{2, 5, true}));
    caret().setInsertionPoint(static_cast<FTParagraph*>(nullptr), 1, false, false);
    EXPECT_EQ(posOf(caret().io), (Pos{2, 5, true}));
    EXPECT_THROW(caret().setInsertionPoint(static_cast<FTParagraphProxy*>(nullptr), 1, false, false),
                 NilObjectException);

    // The document's setters: bias false, and a nil position changes nothing.
    doc.setInsertionPoint(&position, false);
    EXPECT_EQ(posOf(caret().io), (Pos{2, 4, true}));
    doc.setInsertionPoint(static_cast<const FTInsertionOffset*>(nullptr), false);
    EXPECT_EQ(posOf(caret().io), (Pos{2, 4, true}));
    doc.setInsertionPoint(doc.getParagraph(0).get(), 2, false);
    EXPECT_EQ(posOf(caret().io), (Pos{0, 2, false}));
    doc.setInsertionPoint(int64_t(2), 6, false);
    EXPECT_EQ(posOf(caret().io), (Pos{2, 6, false}));
}

TEST_F(FTInsertionPointTest, QueriesOfTheCaretsParagraph)
{
    caret().setInsertionPoint(int64_t(0), 6, false, false);
    EXPECT_TRUE(caret().isAtEndOfParagraph());
    EXPECT_EQ(caret().getCurrentParagraph(), doc.getParagraph(0));
    caret().setInsertionPoint(int64_t(0), 5, false, false);
    EXPECT_FALSE(caret().isAtEndOfParagraph());
    caret().setInsertionPoint(int64_t(1), 0, false, false);
    EXPECT_FALSE(caret().isAtEndOfParagraph());

    // The copy handed out does not move the caret.
    FTInsertionOffset copy = caret().getOffset();
    copy.offset = 3;
    EXPECT_EQ(copy.offset, 3);
    EXPECT_EQ(caret().io.offset, 0);
    FTInsertionOffset fromDoc = doc.getInsertionOffset();
    fromDoc.paragraph = 0;
    EXPECT_EQ(fromDoc.paragraph, 0);
    EXPECT_EQ(caret().io.paragraph, 1);

    caret().io.paragraph = 7;
    EXPECT_EQ(caret().getCurrentParagraph(), nullptr);
    EXPECT_FALSE(caret().isAtEndOfParagraph());
    caret().reset();
    EXPECT_EQ(caret().getCurrentParagraph(), nullptr);
    EXPECT_FALSE(caret().isAtEndOfParagraph());
}

TEST_F(FTInsertionPointTest, ResettingPlacesTheCaretAtTheStartAndReportsOnlyAMove)
{
    caret().setInsertionPoint(int64_t(2), 3, false, false);
    doc.blinkCaret(true);
    EXPECT_TRUE(caret().getCaretState());
    caret().currentProxyParagraph = 12;
    caret().caretOffset = 5;
    caret().reset();
    EXPECT_FALSE(caret().io.isSet());
    EXPECT_FALSE(caret().getCaretState());
    EXPECT_EQ(caret().currentProxyParagraph, -1);
    EXPECT_EQ(caret().caretOffset, 0.0);
    EXPECT_EQ(posOf(caret().previousInsertionOffset), (Pos{2, 3, false}));

    doc.resetInsertionCaret();
    EXPECT_EQ(posOf(caret().io), (Pos{0, 0, true}));
    EXPECT_EQ(reports().back(), (std::pair<Pos, Pos>{{2, 3, false}, {0, 0, true}}));
    const size_t count = control.caretChanges.size();
    doc.resetInsertionCaret(); // already at the start
    EXPECT_EQ(control.caretChanges.size(), count);
    EXPECT_EQ(posOf(caret().io), (Pos{0, 0, true}));

    // Without paragraphs the caret stays unset.
    doc.clearParagraphs();
    doc.resetInsertionCaret();
    EXPECT_FALSE(caret().io.isSet());
    EXPECT_EQ(control.caretChanges.size(), count);
    // and a placement there finds no paragraph to clamp into: the caret takes the document start.
    caret().setInsertionPoint(int64_t(5), 3, true, false);
    EXPECT_EQ(posOf(caret().io), (Pos{0, 0, true}));
}

TEST_F(FTInsertionPointTest, TheDocumentMakesPositionsWithoutBias)
{
    const FTInsertionOffset given(&doc, 2, 5, true);
    EXPECT_EQ(posOf(doc.newInsertionOffset(&given)), (Pos{2, 5, false}));
    EXPECT_EQ(doc.newInsertionOffset(&given).doc, &doc);
    EXPECT_EQ(posOf(doc.newInsertionOffset(-2, -1)), (Pos{0, 0, false}));
    EXPECT_EQ(posOf(doc.newInsertionOffset(1, 9)), (Pos{1, 9, false}));
    EXPECT_THROW(doc.newInsertionOffset(nullptr), NilObjectException);
}

TEST_F(FTInsertionPointTest, ADisposedDocumentHasNoCaret)
{
    doc.dispose();
    EXPECT_EQ(doc.getInsertionPoint(), nullptr);
    EXPECT_THROW(doc.getInsertionOffset(), NilObjectException);
    EXPECT_THROW(doc.blinkCaret(true), NilObjectException);
    EXPECT_THROW(doc.setInsertionPoint(int64_t(0), 0, false), NilObjectException);
}

TEST_F(FTInsertionPointTest, TheXOffsetComesFromTheCaretGeometry)
{
    // Not laid out: no lines, so no offset.
    caret().setInsertionPoint(int64_t(2), 3, true, false);
    EXPECT_EQ(caret().getCaretOffset(false), 0.0);

    doc.compose();
    EXPECT_EQ(caret().getCaretOffset(true), 36.0); // three characters of 12 points
    control.displayScale = 2.0;
    EXPECT_EQ(caret().getCaretOffset(false), 36.0);
    EXPECT_EQ(caret().getCaretOffset(true), 72.0);

    // A repeated placement computes it again only when asked to.
    caret().caretOffset = -1;
    caret().setInsertionPoint(int64_t(2), 3, false, false);
    EXPECT_EQ(caret().caretOffset, -1.0);
    caret().setInsertionPoint(int64_t(2), 3, true, false);
    EXPECT_EQ(caret().caretOffset, 72.0);

    caret().reset();
    caret().calculateCaretOffset();
    EXPECT_EQ(caret().caretOffset, 0.0);
}

TEST_F(FTInsertionPointPagesTest, TheCaretsPieceHoldsItsLine)
{
    composePages();
    struct Case {
        int64_t offset;
        bool bias;
        int64_t piece;
    };
    const std::vector<Case> cases = {
        {3, false, 0},
        {8, false, 0},   // the end of line 0
        {8, true, 1},    // the start of line 1
        {19, false, 1},  // the end of line 2
        {19, true, 2},   // the bias alone searches again
        {20, false, 2},
        {40, true, 3},
        {48, false, 4},
    };
    for (const Case& c : cases) {
        caret().setInsertionPoint(int64_t(2), c.offset, false, c.bias);
        EXPECT_EQ(caret().currentProxyParagraph, pieceId(c.piece)) << c.offset << " " << c.bias;
    }

    // A paragraph with one piece gives that piece without a line search.
    caret().setInsertionPoint(int64_t(0), 2, false, false);
    EXPECT_EQ(caret().currentProxyParagraph, doc.getParagraph(0)->getProxyItem(0)->getProxyId());
    // A repeated placement does not search.
    caret().currentProxyParagraph = 777;
    caret().setInsertionPoint(int64_t(0), 2, false, false);
    EXPECT_EQ(caret().currentProxyParagraph, 777);
}

TEST_F(FTInsertionPointPagesTest, PlacingThroughAPieceKeepsThatPieceOnce)
{
    composePages();
    // Offset 0 of piece 1 is paragraph offset 8; with bias false a search would name piece 0.
    caret().setInsertionPoint(paragraph().getProxyItem(1).get(), 0, false, false);
    EXPECT_EQ(posOf(caret().io), (Pos{2, 8, false}));
    EXPECT_EQ(caret().currentProxyParagraph, pieceId(1));
    EXPECT_TRUE(caret().setProxy);
    EXPECT_EQ(caret().getCurrentProxyParagraph(), paragraph().getProxyItem(1));

    caret().setInsertionPoint(paragraph().getProxyItem(3).get(), 2, false, false);
    EXPECT_EQ(posOf(caret().io), (Pos{2, 33, false}));
    EXPECT_EQ(caret().currentProxyParagraph, pieceId(3));

    // The next change of place searches again.
    caret().setInsertionPoint(int64_t(2), 20, false, false);
    EXPECT_EQ(caret().currentProxyParagraph, pieceId(2));
}

TEST_F(FTInsertionPointPagesTest, APieceGivenWithARepeatedPlacementServesTheNextPlacement)
{
    composePages();
    caret().setInsertionPoint(int64_t(2), 8, false, false);
    EXPECT_EQ(caret().currentProxyParagraph, pieceId(0));
    // The same place through piece 1: a repeated request, nothing else happens.
    caret().setInsertionPoint(paragraph().getProxyItem(1).get(), 0, false, false);
    EXPECT_EQ(caret().currentProxyParagraph, pieceId(1));
    EXPECT_FALSE(caret().setProxy);

    caret().setInsertionPoint(int64_t(2), 30, false, false); // a search would name piece 2
    EXPECT_EQ(caret().currentProxyParagraph, pieceId(1));
    EXPECT_TRUE(caret().setProxy);
    caret().setInsertionPoint(int64_t(2), 40, false, false);
    EXPECT_EQ(caret().currentProxyParagraph, pieceId(3));
}

TEST_F(FTInsertionPointPagesTest, AGonePieceIsFoundAgainAfterOneComposition)
{
    EXPECT_EQ(caret().getCurrentProxyParagraph(), nullptr); // no piece known
    composePages();
    caret().setInsertionPoint(int64_t(2), 20, false, false);
    EXPECT_EQ(caret().getCurrentProxyParagraph(), paragraph().getProxyItem(2));
    const int before = doc.composes;

    caret().currentProxyParagraph = 999999; // an id no piece has any more
    const std::shared_ptr<FTParagraphProxy> piece = caret().getCurrentProxyParagraph();
    EXPECT_EQ(doc.composes, before + 1);
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->getLineStart(), 3);
    EXPECT_EQ(piece->getLineEnd(), 4);
}

TEST_F(FTInsertionPointPagesTest, TheHeightToTheCaretsLineComesFromItsPiece)
{
    EXPECT_EQ(caret().getHeightToOffset(), 0); // no piece known
    doc.compose(); // normal view: one piece over all eight lines
    caret().setInsertionPoint(int64_t(2), 3, false, false);
    const int64_t first = caret().getHeightToOffset();
    caret().setInsertionPoint(int64_t(2), 20, false, false);
    const int64_t fourth = caret().getHeightToOffset();
    const std::shared_ptr<FTParagraphProxy> piece = caret().getCurrentProxyParagraph();
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(fourth, int64_t(piece->findLineHeightToOffset(20, false, 1.0)));
    EXPECT_GT(fourth, first);
    EXPECT_GT(first, 0);
    control.displayScale = 2.0;
    EXPECT_EQ(caret().getHeightToOffset(), int64_t(piece->findLineHeightToOffset(20, false, 2.0)));
}

TEST_F(FTInsertionPointTest, AMissingPieceOrParagraphFailsCleanly)
{
    // Not laid out: no paragraph has pieces, and a composition that builds none cannot help.
    doc.composeForReal = false;
    caret().setInsertionPoint(int64_t(2), 3, false, false);
    caret().currentProxyParagraph = 5;
    EXPECT_EQ(caret().getCurrentProxyParagraph(), nullptr);
    EXPECT_EQ(doc.composes, 1);
    EXPECT_THROW(caret().getHeightToOffset(), NilObjectException);

    // A piece id without a caret paragraph.
    caret().reset();
    caret().currentProxyParagraph = 5;
    EXPECT_THROW(caret().getCurrentProxyParagraph(), NilObjectException);
    caret().findProxy(); // simply stops
    EXPECT_EQ(caret().currentProxyParagraph, 5);
}

TEST(FTInsertionPointTimerTest, StartShowsAtOnceThenTicksAlternate)
{
    FakeControl control;
    FTInsertionPointTimer timer(&control);
    EXPECT_EQ(timer.period(), 333);
    EXPECT_EQ(timer.parentControl, &control);

    timer.start();
    EXPECT_EQ(timer.mode(), Timer::Mode::Multiple);
    EXPECT_TRUE(timer.state);
    for (int i = 0; i < 4; ++i)
        timer.fire();
    // Shown at the start and at the first tick: visible for two periods, then alternating.
    EXPECT_EQ(control.blinks, (std::vector<bool>{true, true, false, true, false}));
    EXPECT_TRUE(timer.state);

    timer.stop();
    EXPECT_EQ(timer.mode(), Timer::Mode::Off);
    EXPECT_FALSE(timer.state);
    EXPECT_EQ(control.blinks.back(), false);
    EXPECT_EQ(control.blinks.size(), 6u);
}

TEST(FTInsertionPointTimerTest, ATimerWithoutControlFailsCleanly)
{
    FTInsertionPointTimer timer(nullptr);
    EXPECT_THROW(timer.start(), NilObjectException);
}

} // namespace
