// Tests of the document's selection: storing and clearing the range, ordering, biases, the anchor, the
// queries over the range and the picture in resize mode counting as the selection.
#include "FTDocument.h"
#include "FTInsertionPoint.h"
#include "FTLine.h"
#include "LayoutFixture.h"
#include "RuntimeException.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Items = std::vector<std::shared_ptr<FTObject>>;

// Opens the stored range, the anchor and the resize record, and lets a test place paragraphs.
class SelectionDocument : public FTDocument {
public:
    using FTDocument::FTDocument;
    // Raw stored ends, unlike getSelectionRange, which hands out unset ends as the document start.
    FTInsertionOffset storedStart() const { return selectStart; }
    FTInsertionOffset storedEnd() const { return selectEnd; }
    // Lets tests read and preset the anchor without setAnchor's comparison against the caret.
    AnchorTag anchorTag() const { return anchor; }
    void setAnchorTag(AnchorTag a) { anchor = a; }
    // Flags the picture and writes the picture and paragraph of the record, leaving the handle at
    // whatever value it already holds.
    void enterResizeMode(const std::shared_ptr<FTPicture>& picture, const std::shared_ptr<FTParagraph>& paragraph)
    {
        picture->setResizeMode(true);
        resizePicture = picture;
        resizeParagraph = paragraph;
    }
    // Renumbers from 0 after each push, so getParagraph(i) and positions naming paragraph i reach
    // the paragraph just added.
    void append(const std::shared_ptr<FTParagraph>& p)
    {
        paragraphs.push_back(p);
        updateParagraphIndexes(0);
    }
};

// (paragraph, offset, bias) of a position, for comparing whole positions in one assertion.
struct Place {
    int64_t paragraph;
    int64_t offset;
    bool bias;
    // Defaulted comparison, so EXPECT_EQ on a Place, or on a pair of them, compares all three
    // fields.
    bool operator==(const Place&) const = default;
};
// Drops the document pointer, so positions compare by paragraph, offset and bias alone.
Place place(const FTInsertionOffset& p)
{
    return {p.paragraph, p.offset, p.bias};
}
// Lets gtest print Place values in failure messages.
std::ostream& operator<<(std::ostream& os, const Place& p)
{
    return os << "(" << p.paragraph << ", " << p.offset << ", " << (p.bias ? "true" : "false") << ")";
}

// Every character of a size-s run advances s points; the text is 90 points wide.
class FTDocumentSelectionTest : public ::testing::Test {
protected:
    FTDocumentSelectionTest()
    {
        control.doc = &doc;
        doc.setPageWidth(3.25);
    }

    // Paragraphs holding these texts (an empty text gives an empty paragraph), laid out, caret at the start.
    void fill(const std::vector<std::u32string>& texts, int64_t size = 10)
    {
        for (const auto& t : texts) {
            auto p = std::make_shared<FTParagraph>(&control, 0, int64_t(0));
            p->clearItems(-1);
            auto run = std::make_shared<FTStyleRun>(&control, t, true, -1);
            run->setFontSize(size);
            p->addObjectFast(run);
            // Zero spacing and left alignment keep line breaking dependent on character widths
            // alone.
            p->setAfterSpace(0);
            p->setBeforeSpace(0);
            p->setAlignment(FTParagraph::Alignment_Type::Left);
            p->updatePositions(true);
            doc.append(p);
            p->composeLines();
        }
        // Caret at the start, and caretChanges cleared, so a test sees only the caret events it
        // causes itself.
        doc.setInsertionPoint(int64_t(0), 0, false);
        control.caretChanges.clear();
    }
    // A position in doc, with bias false unless given.
    FTInsertionOffset at(int64_t paragraph, int64_t offset, bool bias = false)
    {
        return FTInsertionOffset(&doc, paragraph, offset, bias);
    }
    // Reads the range through the public copying getter, so unset ends show as (0, 0, false).
    std::pair<Place, Place> range()
    {
        FTInsertionOffset s;
        FTInsertionOffset e;
        doc.getSelectionRange(s, e);
        return {place(s), place(e)};
    }
    // Dereferenced without a check; fill has placed the caret before any test uses this.
    FTInsertionPoint& caret() { return *doc.getInsertionPoint(); }

    // Declared first, so the fixed metrics exist before control and doc are built and outlive
    // both.
    TextMetrics::Scope metrics{std::make_shared<FixedTextMetrics>()};
    FakeControl control;
    SelectionDocument doc{&control, Color::white()};
};

} // namespace

TEST_F(FTDocumentSelectionTest, ANewDocumentHasNoSelection)
{
    fill({U"abc", U"de"});
    EXPECT_FALSE(doc.isSelected());
    EXPECT_EQ(doc.anchorTag(), FTDocument::AnchorTag::AnchorNone);
    EXPECT_EQ(doc.getSelectionLength(), 0);
    // Paragraph -1 marks an unset end.
    EXPECT_EQ(doc.storedStart().paragraph, -1);
    EXPECT_EQ(doc.storedEnd().paragraph, -1);
    // Clones of the unset ends are the document start.
    EXPECT_EQ(range(), std::make_pair(Place{0, 0, false}, Place{0, 0, false}));
    // With no selection, the caret's paragraph stands in; here that is paragraph 0.
    const auto selected = doc.getSelectedParagraphs();
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected[0], doc.getParagraph(0));
    // Once a range is stored, the same null call throws instead, as PositionsInsideTheSelection
    // shows.
    EXPECT_FALSE(doc.isPositionSelected(nullptr)) << "no selection: nothing to compare, so no failure";
}

TEST_F(FTDocumentSelectionTest, TheRangeIsHandedOutAsCopies)
{
    fill({U"abcdef"});
    doc.selectSegment(0, 1, 0, 4);
    FTInsertionOffset s;
    FTInsertionOffset e;
    doc.getSelectionRange(s, e);
    // Changing the handed-out copies must not reach the stored range.
    s.offset = 5;
    e.paragraph = 7;
    EXPECT_EQ(range(), std::make_pair(Place{0, 1, false}, Place{0, 4, false}));
    // The copy still refers to this document.
    EXPECT_EQ(s.doc, &doc);
}

TEST_F(FTDocumentSelectionTest, StoringWithTwoPositions)
{
    fill({U"abcde", U"fgh", U"ijklm"});
    // Ordered pair: stored as copies with the end biases applied.
    FTInsertionOffset s = at(0, 0, false);
    FTInsertionOffset e = at(1, 3, true);
    // Traced: (0, 0, false) is stored with bias true, and (1, 3, true), the end of "fgh", is
    // stored with bias false.
    doc.setSelectionRange(&s, &e);
    EXPECT_EQ(range(), std::make_pair(Place{0, 0, true}, Place{1, 3, false}));
    EXPECT_FALSE(s.bias) << "the caller's positions are not changed";
    EXPECT_EQ(control.selectionChanges, 1);

    // A reversed pair or a missing end clears, and still announces.
    FTInsertionOffset late = at(2, 5);
    FTInsertionOffset early = at(0, 1);
    // (2, 5) comes after (0, 1), so the pair is reversed; nothing is stored and the old range is
    // cleared.
    doc.setSelectionRange(&late, &early);
    EXPECT_FALSE(doc.isSelected());
    EXPECT_EQ(control.selectionChanges, 2);
    // A missing end clears in the same way as a reversed pair.
    doc.setSelectionRange(&s, nullptr);
    EXPECT_FALSE(doc.isSelected());
    EXPECT_EQ(control.selectionChanges, 3);

    // Clearing announces every time, even with nothing to clear.
    doc.setSelectionRange();
    EXPECT_EQ(control.selectionChanges, 4);
    EXPECT_EQ(doc.storedStart().paragraph, -1);
    EXPECT_EQ(doc.storedEnd().paragraph, -1);
}

TEST_F(FTDocumentSelectionTest, AnEndOutsideTheDocumentKeepsThePreviousRange)
{
    // Without the bias adjustment running before storing, the range would name paragraph 9 and every
    // later query would fail.
    fill({U"abc", U"def"});
    doc.selectSegment(0, 1, 1, 2);
    const auto before = range();
    const int64_t events = control.selectionChanges;
    FTInsertionOffset s = at(0, 0);
    // Only two paragraphs exist, so paragraph 9 fails in the bias adjustment.
    FTInsertionOffset e = at(9, 0);
    EXPECT_THROW(doc.setSelectionRange(&s, &e), NilObjectException);
    // The range and the event count are unchanged, because the throw comes before any clear or
    // store.
    EXPECT_EQ(range(), before);
    EXPECT_EQ(control.selectionChanges, events);
}

TEST_F(FTDocumentSelectionTest, StoringFourNumbersClampsButKeepsTheOrder)
{
    fill({U"abcde", U"fgh", U"ijklm"});
    // The start (3, 9) is clamped to the last paragraph and to offset 5 of "ijklm", while the end
    // (1, 0) stays. The pair remains reversed, yet isSelected still reports true.
    doc.setSelectionRange(3, 9, 1, 0);
    EXPECT_EQ(range(), std::make_pair(Place{2, 5, false}, Place{1, 0, true}));
    EXPECT_TRUE(doc.isSelected());
    EXPECT_EQ(control.selectionChanges, 1);

    // Offset -4 becomes 0, while offset 9 in the three-character "fgh" becomes 4, one past its
    // length.
    doc.setSelectionRange(0, -4, 1, 9);
    EXPECT_EQ(range(), std::make_pair(Place{0, 0, true}, Place{1, 4, false})) << "length + 1 stands";

    // A negative paragraph index is not clamped; storing it would leave one end unset and the other set.
    control.selectionChanges = 0;
    EXPECT_THROW(doc.setSelectionRange(-1, 0, 1, 2), NilObjectException);
    // The earlier range survives, and no event is raised.
    EXPECT_EQ(range(), std::make_pair(Place{0, 0, true}, Place{1, 4, false}));
    EXPECT_EQ(control.selectionChanges, 0);
}

TEST_F(FTDocumentSelectionTest, ADocumentWithoutParagraphsHasNothingToSelect)
{
    // With no paragraphs, the four-number form throws NilObjectException and selectAll throws
    // OutOfBoundsException; neither stores nor announces.
    EXPECT_THROW(doc.setSelectionRange(0, 0, 0, 0), NilObjectException);
    EXPECT_THROW(doc.selectAll(), OutOfBoundsException);
    EXPECT_FALSE(doc.isSelected());
    EXPECT_EQ(control.selectionChanges, 0);
}

TEST_F(FTDocumentSelectionTest, SelectSegmentOrdersTheEndsAndAdjustsTheCallersPositions)
{
    fill({U"abcde", U"fgh", U"ijklm"});
    FTInsertionOffset later = at(2, 5, true);
    FTInsertionOffset earlier = at(0, 0, false);
    // Passed in reverse: the document orders them and writes the biases back into the caller's
    // objects, unlike setSelectionRange, which leaves them alone.
    doc.selectSegment(&later, &earlier);
    EXPECT_EQ(range(), std::make_pair(Place{0, 0, true}, Place{2, 5, false}));
    // After the swap the caller's earlier position is the start and its later one the end.
    EXPECT_TRUE(earlier.bias);
    EXPECT_FALSE(later.bias);
    EXPECT_EQ(control.selectionChanges, 1) << "from no selection: stored once";

    FTInsertionOffset a = at(1, 1);
    FTInsertionOffset b = at(1, 2);
    // Both ends lie inside paragraph 1, and each keeps bias false.
    doc.selectSegment(&a, &b);
    EXPECT_EQ(range(), std::make_pair(Place{1, 1, false}, Place{1, 2, false}));
    EXPECT_EQ(control.selectionChanges, 3) << "over a selection: cleared, then stored";
}

TEST_F(FTDocumentSelectionTest, SelectSegmentRefusals)
{
    fill({U"abcde", U"fgh"});
    doc.selectSegment(0, 1, 0, 3);
    const auto before = range();
    FTInsertionOffset good = at(1, 1);
    FTInsertionOffset unset = at(0, 0);
    // clear() makes the position unset.
    unset.clear();
    FTInsertionOffset outside = at(7, 0);
    struct Case {
        const char* what;
        FTInsertionOffset* start;
        FTInsertionOffset* end;
        bool inhibit;
    };
    const Case cases[] = {
        {"no start", nullptr, &good, false},
        {"no end", &good, nullptr, false},
        {"unset start", &unset, &good, false},
        {"unset end", &good, &unset, false},
        {"selections inhibited", &good, &good, true},
    };
    // Each refusal must leave the range and raise no event. inhibitSelections is reset after the
    // loop so that later calls are accepted.
    for (const Case& c : cases) {
        control.inhibitSelections = c.inhibit;
        control.selectionChanges = 0;
        doc.selectSegment(c.start, c.end);
        EXPECT_EQ(range(), before) << c.what;
        EXPECT_EQ(control.selectionChanges, 0) << c.what;
    }
    control.inhibitSelections = false;
    // A paragraph beyond the last fails in the bias adjustment, before anything is cleared or stored.
    EXPECT_THROW(doc.selectSegment(&good, &outside), NilObjectException);
    EXPECT_EQ(range(), before);
    EXPECT_EQ(control.selectionChanges, 0);
}

TEST_F(FTDocumentSelectionTest, SelectSegmentHidesTheCaretWithoutMovingIt)
{
    fill({U"abcde", U"fgh"});
    // The caret is placed and shown in paragraph 1, away from the segment in paragraph 0.
    doc.setInsertionPoint(int64_t(1), 2, false);
    caret().setCaretState(true);
    control.caretChanges.clear();
    doc.selectSegment(0, 1, 0, 3);
    // The caret is hidden but left at (1, 2), with no caret event.
    EXPECT_FALSE(caret().getCaretState());
    EXPECT_EQ(place(doc.getInsertionOffset()).paragraph, 1);
    EXPECT_EQ(doc.getInsertionOffset().offset, 2);
    EXPECT_TRUE(control.caretChanges.empty());
}

TEST_F(FTDocumentSelectionTest, CollapsedSelections)
{
    fill({U"abcde", U""});
    struct Case {
        int64_t paragraph, offset;
        int64_t length;
    };
    // The last case is the empty paragraph 1, where a collapsed selection still has length 1.
    const Case cases[] = {{0, 0, 0}, {0, 2, 0}, {0, 5, 0}, {1, 0, 1}};
    for (const Case& c : cases) {
        FTInsertionOffset p = at(c.paragraph, c.offset);
        doc.selectSegment(&p, &p);
        // A collapsed pair still counts as a selection.
        EXPECT_TRUE(doc.isSelected()) << c.paragraph << "," << c.offset;
        EXPECT_EQ(doc.getSelectionLength(), c.length) << c.paragraph << "," << c.offset;
    }
}

TEST_F(FTDocumentSelectionTest, SelectAll)
{
    fill({U"ab", U"cde"});
    // An existing range, so that selectAll is seen storing over it.
    doc.selectSegment(0, 1, 0, 2);
    control.selectionChanges = 0;
    doc.setInsertionPoint(int64_t(0), 1, false);
    caret().setCaretState(true);
    control.caretChanges.clear();
    doc.selectAll();
    // The range covers "ab" and "cde", with start bias true and end bias false.
    EXPECT_EQ(range(), std::make_pair(Place{0, 0, true}, Place{1, 3, false}));
    // 2 characters of "ab" plus 3 of "cde".
    EXPECT_EQ(doc.getSelectionLength(), 5) << "the end mark between them is not counted";
    EXPECT_EQ(control.selectionChanges, 1) << "stored over the old range without clearing it first";
    EXPECT_FALSE(caret().getCaretState());
    EXPECT_TRUE(control.caretChanges.empty());

    // With selections inhibited and nothing stored, selectAll stores nothing and raises no event.
    control.inhibitSelections = true;
    doc.setSelectionRange();
    control.selectionChanges = 0;
    doc.selectAll();
    EXPECT_FALSE(doc.isSelected());
    EXPECT_EQ(control.selectionChanges, 0);
}

TEST_F(FTDocumentSelectionTest, SelectAllOfOneEmptyParagraph)
{
    fill({U""});
    doc.selectAll();
    // Both ends are at offset 0, yet the length is 1, as in the collapsed case in an empty
    // paragraph.
    EXPECT_EQ(range(), std::make_pair(Place{0, 0, true}, Place{0, 0, false}));
    EXPECT_TRUE(doc.isSelected());
    EXPECT_EQ(doc.getSelectionLength(), 1);
}

TEST_F(FTDocumentSelectionTest, SelectAllLeavesResizeMode)
{
    fill({U"ab"});
    auto picture = std::make_shared<LayoutPicture>(&control, 10, 10);
    doc.getParagraph(0)->addObject(picture);
    doc.getParagraph(0)->updatePositions(true);
    // Resize mode is entered directly, with the picture after "ab".
    doc.enterResizeMode(picture, doc.getParagraph(0));
    doc.selectAll();
    EXPECT_FALSE(doc.isInResizeMode());
    EXPECT_FALSE(picture->isResizeMode());
    // The range now covers "ab" and the picture: offsets 0 to 3.
    EXPECT_EQ(range(), std::make_pair(Place{0, 0, true}, Place{0, 3, false}));
}

TEST_F(FTDocumentSelectionTest, SelectionLength)
{
    fill({U"abcd", U"", U"xyz"});
    struct Case {
        int64_t p1, o1, p2, o2;
        int64_t length;
        const char* what;
    };
    // Traced: (0,1)-(1,0) is 3 for "bcd" plus 1 for the empty paragraph. (0,1)-(2,0) adds nothing
    // for offset 0 of "xyz". The whole document is 4 + 1 + 3 = 8. (0,4)-(2,0) counts only the
    // empty paragraph.
    const Case cases[] = {
        {0, 1, 1, 0, 4, "ending in an empty paragraph counts it"},
        {0, 1, 2, 0, 4, "an empty paragraph in the middle counts one"},
        {1, 0, 2, 0, 1, "the empty paragraph alone up to the next"},
        {0, 0, 2, 3, 8, "the whole document"},
        {0, 1, 0, 3, 2, "inside one paragraph"},
        {0, 4, 2, 0, 1, "from an end mark to the next paragraph"},
    };
    for (const Case& c : cases) {
        doc.selectSegment(c.p1, c.o1, c.p2, c.o2);
        EXPECT_EQ(doc.getSelectionLength(), c.length) << c.what;
    }
    doc.deselectAll();
    // After deselecting, the length is 0 again.
    EXPECT_EQ(doc.getSelectionLength(), 0);
}

TEST_F(FTDocumentSelectionTest, SelectionLengthEndingAtTheStartOfAParagraphWithItems)
{
    fill({U"abcd", U"xy"});
    doc.selectSegment(0, 1, 1, 0);
    // Only "bcd" counts: ending at offset 0 of "xy" adds nothing, unlike ending in an empty
    // paragraph.
    EXPECT_EQ(doc.getSelectionLength(), 3);
}

TEST_F(FTDocumentSelectionTest, PositionsInsideTheSelection)
{
    fill({U"abcd", U"efgh"});
    doc.selectSegment(0, 2, 1, 1);
    struct Case {
        int64_t paragraph, offset;
        bool inside;
    };
    // With the selection (0,2)-(1,1), both ends are inside, as are offset 4 at the end of "abcd"
    // and (1,0); (0,1) and (1,2) lie outside.
    const Case cases[] = {{0, 1, false}, {0, 2, true}, {0, 4, true}, {1, 0, true}, {1, 1, true}, {1, 2, false}};
    for (const Case& c : cases) {
        // Biases take no part.
        for (bool bias : {false, true}) {
            FTInsertionOffset p = at(c.paragraph, c.offset, bias);
            EXPECT_EQ(doc.isPositionSelected(&p), c.inside) << c.paragraph << "," << c.offset;
        }
    }
    FTInsertionOffset unset = at(0, 3);
    unset.clear();
    // An unset position is never inside.
    EXPECT_FALSE(doc.isPositionSelected(&unset));
    // Null throws here because a selection exists; with none, ANewDocumentHasNoSelection gets
    // false instead.
    EXPECT_THROW(doc.isPositionSelected(nullptr), NilObjectException);
}

TEST_F(FTDocumentSelectionTest, SelectedParagraphs)
{
    fill({U"ab", U"cd", U"ef", U"gh"});
    doc.selectSegment(1, 1, 2, 1);
    int64_t first = -7;
    int64_t last = -7;
    // The -7 presets show that both outputs are written.
    doc.getSelectedParagraphIndexes(first, last);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, 2);
    const auto selected = doc.getSelectedParagraphs();
    ASSERT_EQ(selected.size(), 2u);
    EXPECT_EQ(selected[0], doc.getParagraph(1));
    EXPECT_EQ(selected[1], doc.getParagraph(2));

    doc.deselectAll();
    // Without a selection, the caret's paragraph, 3, is both first and last.
    doc.setInsertionPoint(int64_t(3), 1, false);
    doc.getSelectedParagraphIndexes(first, last);
    EXPECT_EQ(first, 3);
    EXPECT_EQ(last, 3);
    const auto caretOnly = doc.getSelectedParagraphs();
    ASSERT_EQ(caretOnly.size(), 1u);
    EXPECT_EQ(caretOnly[0], doc.getParagraph(3));
}

TEST_F(FTDocumentSelectionTest, MarkDirtySelectedParagraphs)
{
    fill({U"ab", U"cd", U"ef", U"gh"});
    doc.selectSegment(1, 1, 2, 1);
    // Cleared so that only this call's marks are seen.
    doc.clearDirtyParagraphs();
    doc.markDirtySelectedParagraphs();
    EXPECT_EQ(doc.getDirtyIndexes(), (std::vector<int64_t>{1, 2}));

    doc.deselectAll();
    doc.setInsertionPoint(int64_t(3), 0, false);
    doc.clearDirtyParagraphs();
    doc.markDirtySelectedParagraphs();
    EXPECT_EQ(doc.getDirtyIndexes(), (std::vector<int64_t>{3}));

    // A stored pair in reverse order (the four-number form does not order) marks nothing.
    doc.setSelectionRange(2, 1, 1, 0);
    doc.clearDirtyParagraphs();
    doc.markDirtySelectedParagraphs();
    EXPECT_TRUE(doc.getDirtyIndexes().empty());
}

TEST_F(FTDocumentSelectionTest, SelectionLines)
{
    // Size-20 characters: "aaaa aaaa aaaa" is three lines of four characters and a space.
    fill({U"aaaa aaaa aaaa", U"bbbb bbbb bbbb", U"cccc", U""}, 20);
    // Asserted so the cases below rest on three lines per paragraph: offsets 0 to 4, 5 to 9 and 10
    // to 14.
    ASSERT_EQ(doc.getParagraph(0)->getLineCount(), 3);
    ASSERT_EQ(doc.getParagraph(1)->getLineCount(), 3);
    struct Case {
        const char* what;
        int64_t p1, o1, p2, o2;
        int64_t startParagraph, startLine, endParagraph, endLine;
    };
    const Case cases[] = {
        {"middle line to middle line", 0, 6, 1, 7, 0, 1, 1, 1},
        {"first line to last line", 0, 1, 1, 12, 0, 0, 1, 2},
        {"ending at the start of paragraph 2: the last line of paragraph 1", 0, 11, 2, 0, 0, 2, 1, 2},
        {"collapsed at the start of paragraph 1: the end paragraph comes first", 1, 0, 1, 0, 1, 2, 0, 2},
    };
    for (const Case& c : cases) {
        doc.selectSegment(c.p1, c.o1, c.p2, c.o2);
        // The -7 presets reveal which outputs are written.
        int64_t sp = -7, sl = -7, ep = -7, el = -7;
        doc.findSelectionLines(sp, sl, ep, el);
        EXPECT_EQ(sp, c.startParagraph) << c.what;
        EXPECT_EQ(sl, c.startLine) << c.what;
        EXPECT_EQ(ep, c.endParagraph) << c.what;
        EXPECT_EQ(el, c.endLine) << c.what;
    }

    // Ending at the start of paragraph 0: the end stays in paragraph 0 on line 0.
    doc.selectSegment(0, 0, 0, 0);
    int64_t sp = -7, sl = -7, ep = -7, el = -7;
    doc.findSelectionLines(sp, sl, ep, el);
    EXPECT_EQ(ep, 0);
    EXPECT_EQ(el, 0);

    // A collapsed selection inside a paragraph selects no line: the start takes the paragraph's last line
    // and the end line is left as the caller passed it.
    doc.selectSegment(0, 7, 0, 7);
    sp = sl = ep = el = -7;
    doc.findSelectionLines(sp, sl, ep, el);
    EXPECT_EQ(sp, 0);
    EXPECT_EQ(sl, 2);
    EXPECT_EQ(ep, 0);
    EXPECT_EQ(el, -7);

    // Without a selection: the caret's paragraph and line for both.
    doc.deselectAll();
    doc.setInsertionPoint(int64_t(1), 7, false);
    doc.findSelectionLines(sp, sl, ep, el);
    EXPECT_EQ(sp, 1);
    EXPECT_EQ(ep, 1);
    EXPECT_EQ(sl, 1);
    EXPECT_EQ(el, 1);
}

TEST_F(FTDocumentSelectionTest, DeselectAll)
{
    fill({U"abcd", U"efgh"});
    // Nothing selected: nothing raised, caret not touched.
    control.selectionChanges = 0;
    // With nothing selected there is no selection event and no caret event.
    doc.deselectAll();
    EXPECT_EQ(control.selectionChanges, 0);
    EXPECT_TRUE(control.caretChanges.empty());

    doc.selectSegment(0, 1, 1, 2);
    // The caret and the anchor are set after selecting, so the test sees whether clearing moves
    // them.
    doc.setInsertionPoint(int64_t(1), 2, false);
    doc.setAnchorTag(FTDocument::AnchorTag::AnchorRight);
    control.selectionChanges = 0;
    control.caretChanges.clear();
    doc.deselectAll();
    EXPECT_FALSE(doc.isSelected());
    EXPECT_EQ(control.selectionChanges, 1);
    EXPECT_EQ(doc.getInsertionOffset().paragraph, 1);
    EXPECT_EQ(doc.getInsertionOffset().offset, 2);
    EXPECT_TRUE(control.caretChanges.empty()) << "placed again where it stood";
    EXPECT_EQ(doc.anchorTag(), FTDocument::AnchorTag::AnchorRight) << "clearing leaves the anchor";
}

TEST_F(FTDocumentSelectionTest, ReselectStoresAndAnnouncesTheRangeAgain)
{
    fill({U"abcd", U"efgh"});
    control.selectionChanges = 0;
    doc.reselect();
    EXPECT_EQ(control.selectionChanges, 0) << "nothing to reselect";

    doc.setSelectionRange(0, 2, 1, 3);
    control.selectionChanges = 0;
    doc.reselect();
    EXPECT_EQ(range(), std::make_pair(Place{0, 2, false}, Place{1, 3, false}));
    // Two events, and the same range with its stored biases.
    EXPECT_EQ(control.selectionChanges, 2);
}

TEST_F(FTDocumentSelectionTest, Anchor)
{
    fill({U"abcd", U"efgh"});
    struct Case {
        const char* what;
        int64_t caretParagraph, caretOffset;
        FTDocument::AnchorTag anchor;
    };
    const Case cases[] = {
        {"caret at the start", 0, 1, FTDocument::AnchorTag::AnchorLeft},
        {"caret before the start", 0, 0, FTDocument::AnchorTag::AnchorLeft},
        {"caret at the end", 1, 2, FTDocument::AnchorTag::AnchorRight},
        {"caret inside", 0, 3, FTDocument::AnchorTag::AnchorRight},
    };
    for (const Case& c : cases) {
        // The same range (0,1)-(1,2) is used in each case; only the caret moves.
        doc.selectSegment(0, 1, 1, 2);
        doc.setInsertionPoint(c.caretParagraph, c.caretOffset, false);
        // Traced: a caret at or before the start gives Left; a caret at the end or inside gives
        // Right.
        doc.setAnchor();
        EXPECT_EQ(doc.anchorTag(), c.anchor) << c.what;
    }
    doc.deselectAll();
    // No selection gives None.
    doc.setAnchor();
    EXPECT_EQ(doc.anchorTag(), FTDocument::AnchorTag::AnchorNone);
}

TEST_F(FTDocumentSelectionTest, UpdateSelectionAndAnchorPlacesTheCaretOnTheAnchoredEnd)
{
    fill({U"abcd", U"efgh"});
    struct Case {
        FTDocument::AnchorTag anchor;
        Place caret;
    };
    const Case cases[] = {
        {FTDocument::AnchorTag::AnchorRight, {1, 2, false}},
        {FTDocument::AnchorTag::AnchorLeft, {0, 1, false}},
        {FTDocument::AnchorTag::AnchorNone, {0, 1, false}},
    };
    for (const Case& c : cases) {
        // Cleared before each case, so the stored range comes from this call alone.
        doc.setSelectionRange();
        doc.setAnchorTag(c.anchor);
        FTInsertionOffset s = at(0, 1);
        FTInsertionOffset e = at(1, 2);
        // Stores s and e, then places the caret on the end the anchor names: Right gives (1,2),
        // while Left and None give the start (0,1).
        doc.updateSelectionAndAnchor(true, &s, &e);
        EXPECT_EQ(range(), std::make_pair(Place{0, 1, false}, Place{1, 2, false}));
        EXPECT_EQ(place(doc.getInsertionOffset()), c.caret) << int(c.anchor);
        EXPECT_EQ(doc.anchorTag(), c.anchor) << "the worker's anchor is kept";
    }

    doc.setInsertionPoint(int64_t(1), 1, false);
    control.caretChanges.clear();
    FTInsertionOffset s = at(0, 0);
    FTInsertionOffset e = at(0, 3);
    // Passing false clears the selection and the anchor, and leaves the caret at (1,1) with no
    // caret event.
    doc.updateSelectionAndAnchor(false, &s, &e);
    EXPECT_FALSE(doc.isSelected());
    EXPECT_EQ(doc.anchorTag(), FTDocument::AnchorTag::AnchorNone);
    EXPECT_EQ(doc.getInsertionOffset().paragraph, 1);
    EXPECT_EQ(doc.getInsertionOffset().offset, 1);
    EXPECT_TRUE(control.caretChanges.empty());
}

TEST_F(FTDocumentSelectionTest, APictureInResizeModeIsTheSelection)
{
    fill({U"ab", U"cd", U"efg"});
    auto picture = std::make_shared<LayoutPicture>(&control, 10, 10);
    auto paragraph = doc.getParagraph(2);
    paragraph->addObject(picture);
    paragraph->addObject(std::make_shared<FTStyleRun>(&control, U"hi", true, -1));
    paragraph->updatePositions(true);
    ASSERT_EQ(picture->getStartPosition(), 4);
    // Enters resize mode with no range stored.
    doc.enterResizeMode(picture, paragraph);

    EXPECT_TRUE(doc.isSelected());
    // The reported range is the picture's one character, though nothing was stored.
    EXPECT_EQ(range(), std::make_pair(Place{2, 3, false}, Place{2, 4, false}));
    EXPECT_EQ(doc.getSelectionLength(), 1);
    FTInsertionOffset before = at(2, 2);
    FTInsertionOffset after = at(2, 4);
    // Offset 2 lies before the picture, and offset 4 falls inside the range.
    EXPECT_FALSE(doc.isPositionSelected(&before));
    EXPECT_TRUE(doc.isPositionSelected(&after));
    const auto selected = doc.getSelectedParagraphs();
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected[0], paragraph);

    // Clearing the stored range leaves resize mode on.
    doc.deselectAll();
    // isSelected stays true while the stored end is unset.
    EXPECT_TRUE(doc.isSelected());
    EXPECT_EQ(doc.storedEnd().paragraph, -1);

    // Reselecting stores the picture's character as the range.
    doc.reselect();
    EXPECT_EQ(place(doc.storedStart()), (Place{2, 3, false}));
    EXPECT_EQ(place(doc.storedEnd()), (Place{2, 4, false}));
}
