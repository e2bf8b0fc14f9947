// Tests of the document's paragraph list and of the operations that walk it: numbering, splitting,
// joining, removing, copies, comparison, dirty marking, default tab stops and the data-update pass.
#include "EventGuard.h"
#include "FTDocument.h"
#include "FTObject.h"
#include "FTParagraph.h"
#include "FTSegment.h"
#include "FakeControl.h"
#include "RuntimeException.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// Widens FTDocument only for the tests. It exposes the protected checkFirstParagraph and the two
// timers, so a test can run the background passes one tick at a time by calling fire() itself
// instead of waiting on a clock.
class ListDocument : public FTDocument {
public:
    using FTDocument::checkFirstParagraph;
    using FTDocument::FTDocument;
    // Returns the document's own timer as a raw pointer. It is null after releaseThreads, and the
    // tests check for that; fireUpdateTimer must not be called in that state.
    FTUpdateDataTimer* updateTimer() const { return updateDataTimer.get(); }
    void fireUpdateTimer() { updateDataTimer->fire(); }
    FTSpellCheckTimer* spellTimer() const { return spellCheckTimer.get(); }
    void fireSpellTimer() { spellCheckTimer->fire(); }
};

// A host whose spell checker records the texts it is asked about, finds the word "bad" misspelled
// and fails on a text saying "boom".
class SpellingControl : public FakeControl {
public:
    // A spell-check answer for one paragraph's text. The text is recorded in asked before anything
    // else, so a text that makes the call throw is still listed. The test of a failing check
    // relies on "boomok" appearing there.
    std::vector<FTSpellCheckWord> callSpellCheckParagraphEvent(const std::u32string& text) override
    {
        asked.push_back(text);
        if (text.find(U"boom") != std::u32string::npos)
            throw UnsupportedOperationException(QStringLiteral("spell checker failed"));
        std::vector<FTSpellCheckWord> words;
        // Only the first "bad" in a text is reported. For "a bad word", find gives 2, so the word
        // is reported as (3, 5).
        const size_t at = text.find(U"bad");
        if (at != std::u32string::npos)
            words.emplace_back(int64_t(at) + 1, int64_t(at) + 3);
        return words;
    }
    std::vector<std::u32string> asked;
};

// Builds a paragraph's whole text by joining the getText(false) of every item in order. An empty
// paragraph gives an empty string.
std::u32string textOf(FTParagraph& p)
{
    std::u32string s;
    for (int64_t i = 0; i < p.getItemCount(); ++i)
        s += p.getItem(i)->getText(false);
    return s;
}

// Fixture holding one control and one document that point at each other. The control is declared
// before the document, so the control is already built when the document's initializer reads
// &control and control.BackgroundColor().
class FTDocumentParagraphsTest : public ::testing::Test {
protected:
    // Links the control back to the document it serves. A test that swaps in another document has
    // to restore this link before it ends.
    FTDocumentParagraphsTest() { control.doc = &doc; }

    // Appends paragraphs holding the given texts.
    void fill(const std::vector<std::u32string>& texts)
    {
        // Each text goes into a new paragraph appended at the end (nullptr target), inserted at
        // offset 0 of that empty paragraph.
        for (const auto& t : texts)
            doc.addNewParagraph(nullptr)->insertString(0, t);
    }
    std::vector<std::u32string> texts()
    {
        std::vector<std::u32string> v;
        for (int64_t i = 0; i < doc.getParagraphCount(); ++i)
            v.push_back(textOf(*doc.getParagraph(i)));
        return v;
    }
    std::vector<int64_t> absoluteIndexes()
    {
        std::vector<int64_t> v;
        for (int64_t i = 0; i < doc.getParagraphCount(); ++i)
            v.push_back(doc.getParagraph(i)->getAbsoluteIndex());
        return v;
    }
    // Clears both the paragraphs' own flags and the document's set of dirty indexes. Clearing only
    // one would leave stale entries in getDirtyIndexes, and the checks that follow read only the
    // marks made by the next operation.
    void cleanAll()
    {
        for (int64_t i = 0; i < doc.getParagraphCount(); ++i)
            doc.getParagraph(i)->dirty = false;
        doc.clearDirtyParagraphs();
    }

    FakeControl control;
    ListDocument doc{&control, control.BackgroundColor()};
};

} // namespace

TEST_F(FTDocumentParagraphsTest, AppendingAndInsertingRenumberFromTheNewParagraph)
{
    const auto a = doc.addNewParagraph(nullptr);
    const auto b = doc.addNewParagraph(nullptr);
    const auto c = doc.addNewParagraph(nullptr);
    EXPECT_EQ(absoluteIndexes(), (std::vector<int64_t>{0, 1, 2}));
    EXPECT_EQ(a->getParagraphStyle(), 0);
    cleanAll();

    // Adding after a puts the new paragraph at index 1. Only index 1 is marked dirty, even though
    // the two paragraphs after it are renumbered.
    const auto d = doc.addNewParagraph(a.get());
    EXPECT_EQ(doc.getParagraph(1), d);
    EXPECT_EQ(absoluteIndexes(), (std::vector<int64_t>{0, 1, 2, 3}));
    EXPECT_EQ(doc.getDirtyIndexes(), (std::vector<int64_t>{1}));

    // Without arguments, the new paragraph goes in at the very front, and every index after it
    // moves up by one.
    const auto e = doc.insertNewParagraph();
    EXPECT_EQ(doc.getParagraph(0), e);
    EXPECT_EQ(absoluteIndexes(), (std::vector<int64_t>{0, 1, 2, 3, 4}));
    EXPECT_TRUE(e->isDirty());

    for (const auto& p : {a, b, c, d, e})
        EXPECT_EQ(doc.getParagraph(doc.findParagraphIndex(p->getId())), p);
    // An id no paragraph carries gives -1 rather than throwing.
    EXPECT_EQ(doc.findParagraphIndex(-5), -1);
    EXPECT_THROW(doc.updateParagraphIndexes(-1), OutOfBoundsException);
}

TEST_F(FTDocumentParagraphsTest, SplittingMovesTheTailIntoANewParagraph)
{
    struct Case {
        int64_t offset;
        std::u32string before, after;
    };
    const Case cases[] = {
        {0, U"", U"hello"},
        {2, U"he", U"llo"},
        {5, U"hello", U""},
        {9, U"hello", U""},
    };
    for (const Case& c : cases) {
        // Each case builds its own document and points the shared control at it, so every split
        // starts from "hello" and "next".
        ListDocument d(&control, Color::white());
        control.doc = &d;
        d.addNewParagraph(nullptr)->insertString(0, U"hello");
        d.addNewParagraph(nullptr)->insertString(0, U"next");
        const auto split = d.insertNewParagraph(FTInsertionOffset(&d, 0, c.offset, false));
        ASSERT_NE(split, nullptr);
        EXPECT_EQ(d.getParagraph(1), split);
        EXPECT_EQ(textOf(*d.getParagraph(0)), c.before) << c.offset;
        EXPECT_EQ(textOf(*split), c.after) << c.offset;
        EXPECT_EQ(textOf(*d.getParagraph(2)), U"next");
        // The offset-9 case shows a split past the end behaves like a split at the end, 5: the
        // tail is empty but still one item.
        EXPECT_EQ(split->getItemCount(), 1) << c.offset; // its own empty run was dropped for the tail
        for (int64_t i = 0; i < 3; ++i)
            EXPECT_EQ(d.getParagraph(i)->getAbsoluteIndex(), i);
        EXPECT_TRUE(split->isDirty());
    }
    // Points the control back at the fixture's document, since d was destroyed with its loop
    // iteration.
    control.doc = &doc;
}

TEST_F(FTDocumentParagraphsTest, SplittingAtAMissingParagraphChangesNothing)
{
    fill({U"one"});
    // Index 1 does not exist when only one paragraph exists. The unset position and the null
    // paragraph below also give nullptr without adding a paragraph.
    EXPECT_EQ(doc.insertNewParagraph(FTInsertionOffset(&doc, 1, 0, false)), nullptr);
    FTInsertionOffset unset(&doc);
    unset.clear();
    EXPECT_EQ(doc.insertNewParagraph(unset), nullptr);
    EXPECT_EQ(doc.insertNewParagraph(nullptr, 0), nullptr);
    EXPECT_EQ(doc.getParagraphCount(), 1);
    EXPECT_TRUE(control.caretChanges.empty()); // the caret stays too
}

TEST_F(FTDocumentParagraphsTest, SplittingPutsTheCaretAtTheStartOfTheNewParagraph)
{
    fill({U"hello", U"next"});
    doc.setInsertionPoint(int64_t(1), 2, false);
    control.caretChanges.clear();
    // Every split is of paragraph 0. "hello" at 2 gives "he" / "llo". Then "he" at 0 gives "" /
    // "he". Then "" at 5 gives "" / "". After each split the caret is at (1, 0) on the new
    // paragraph.
    for (const int64_t offset : {int64_t(2), int64_t(0), int64_t(5)}) {
        const auto split = doc.insertNewParagraph(doc.getParagraph(0).get(), offset);
        const FTInsertionOffset caret = doc.getInsertionOffset();
        EXPECT_EQ(caret.paragraph, 1) << offset;
        EXPECT_EQ(caret.getParagraph(), split) << offset;
        EXPECT_EQ(caret.offset, 0) << offset;
        EXPECT_FALSE(caret.bias) << offset;
    }
    // The first split moved the caret from (1, 2); the later ones leave it at (1, 0), so nothing to report.
    ASSERT_EQ(control.caretChanges.size(), 1u);
    EXPECT_EQ(control.caretChanges[0].first.paragraph, 1);
    EXPECT_EQ(control.caretChanges[0].first.offset, 2);
    EXPECT_EQ(control.caretChanges[0].second.paragraph, 1);
    EXPECT_EQ(control.caretChanges[0].second.offset, 0);

    // Through a position: the caret follows to the paragraph made from paragraph 2.
    const auto split = doc.insertNewParagraph(FTInsertionOffset(&doc, 2, 1, false));
    EXPECT_EQ(doc.getInsertionOffset().getParagraph(), split);
    EXPECT_EQ(doc.getInsertionOffset().paragraph, 3);
}

TEST_F(FTDocumentParagraphsTest, ANewParagraphSplitFromAPageBreakCarriesOneToo)
{
    fill({U"abc"});
    doc.getParagraph(0)->setPageBreak(true);
    // The new paragraph is split off a paragraph that has a page break, and the test expects it to
    // have one too.
    const auto split = doc.insertNewParagraph(doc.getParagraph(0).get(), 1);
    EXPECT_TRUE(split->getPageBreak());
}

TEST_F(FTDocumentParagraphsTest, JoiningKeepsTheFirstParagraphsAttributes)
{
    fill({U"ab", U"cd", U"ef"});
    doc.getParagraph(0)->setAlignment(FTParagraph::Alignment_Type::Center);
    doc.getParagraph(1)->setAlignment(FTParagraph::Alignment_Type::Right);
    cleanAll();
    // Paragraph 2 has no paragraph after it, so nothing is joined and nothing is marked dirty.
    doc.combineParagraphs(2); // the last: nothing
    // Paragraph 1's text is appended to paragraph 0, and paragraph 1 is removed. Only index 0 is
    // marked dirty, and paragraph 0 keeps its Center alignment over the Right of the paragraph it
    // absorbed.
    doc.combineParagraphs(0);
    EXPECT_EQ(texts(), (std::vector<std::u32string>{U"abcd", U"ef"}));
    EXPECT_EQ(absoluteIndexes(), (std::vector<int64_t>{0, 1}));
    EXPECT_EQ(doc.getParagraph(0)->getAlignment(), FTParagraph::Alignment_Type::Center);
    EXPECT_EQ(doc.getDirtyIndexes(), (std::vector<int64_t>{0}));
    EXPECT_THROW(doc.combineParagraphs(-1), OutOfBoundsException);
}

TEST_F(FTDocumentParagraphsTest, RemovingByIdRenumbersRemovingByPositionDoesNot)
{
    fill({U"a", U"b", U"c", U"d"});
    // An unknown id removes nothing.
    doc.deleteParagraph(-42);
    EXPECT_EQ(doc.getParagraphCount(), 4);
    doc.deleteParagraph(doc.getParagraph(1)->getId());
    EXPECT_EQ(texts(), (std::vector<std::u32string>{U"a", U"c", U"d"}));
    EXPECT_EQ(absoluteIndexes(), (std::vector<int64_t>{0, 1, 2}));

    const auto removed = doc.getParagraph(0);
    // Removing by position empties the removed paragraph but leaves the numbering alone. The two
    // remaining paragraphs keep indexes 1 and 2 until updateParagraphIndexes runs.
    doc.removeParagraph(0);
    EXPECT_EQ(removed->getItemCount(), 0); // emptied
    EXPECT_EQ(absoluteIndexes(), (std::vector<int64_t>{1, 2}));
    // Only two paragraphs remain, so 2 is out of range, as is -1.
    EXPECT_THROW(doc.removeParagraph(2), OutOfBoundsException);
    EXPECT_THROW(doc.removeParagraph(-1), OutOfBoundsException);
}

TEST_F(FTDocumentParagraphsTest, APageBreakCannotStartTheDocument)
{
    doc.checkFirstParagraph(); // empty list: nothing
    EXPECT_EQ(doc.getParagraphCount(), 0);
    fill({U"a", U"b"});
    doc.getParagraph(0)->setPageBreak(true);
    cleanAll();
    // The first paragraph has a page break, so an empty paragraph without one is put in front. All
    // three paragraphs are then marked dirty. The second call finds no break at the front and adds
    // nothing.
    doc.checkFirstParagraph();
    ASSERT_EQ(doc.getParagraphCount(), 3);
    EXPECT_EQ(texts(), (std::vector<std::u32string>{U"", U"a", U"b"}));
    EXPECT_FALSE(doc.getParagraph(0)->getPageBreak());
    EXPECT_EQ(doc.getDirtyIndexes(), (std::vector<int64_t>{0, 1, 2}));
    doc.checkFirstParagraph();
    EXPECT_EQ(doc.getParagraphCount(), 3);
}

TEST_F(FTDocumentParagraphsTest, AnAppendedCopyKeepsTheIdAndGetsItsPlace)
{
    fill({U"a", U"b"});
    const auto first = doc.getParagraph(0);
    // With a paragraph to copy and position 0, the copy is appended at the end, not placed at
    // index 0. It keeps the source's id but gets its own index, 2.
    const auto copy = doc.insertParagraph(first.get(), 0);
    EXPECT_EQ(doc.getParagraph(2), copy);
    EXPECT_EQ(copy->getId(), first->getId());
    EXPECT_EQ(copy->getAbsoluteIndex(), 2);
    EXPECT_EQ(textOf(*copy), U"a");
    // Two paragraphs now share an id, and the lookup answers the earlier one.
    EXPECT_EQ(doc.findParagraphIndex(first->getId()), 0); // the first of the two
}

TEST_F(FTDocumentParagraphsTest, ClearingEmptiesTheList)
{
    fill({U"a", U"b"});
    const auto p = doc.getParagraph(1);
    // Clearing also empties the paragraphs it drops, so a held pointer sees no items.
    doc.clearParagraphs();
    EXPECT_EQ(doc.getParagraphCount(), 0);
    EXPECT_EQ(p->getItemCount(), 0);
}

TEST_F(FTDocumentParagraphsTest, ACloneHoldsEqualParagraphsWithItsOwnDefaults)
{
    fill({U"one", U"two", U"three"});
    doc.setPageSize(5, 7);
    doc.setMargins(0.5, 0.5, 0.5, 0.5);
    FakeControl other;
    // The clone gets fresh page settings: width 8.5 and left margin 1, not the 5 by 7 page or the
    // 0.5 margins set just above. Its paragraphs are separate objects that keep the ids and serve
    // the other control.
    const std::shared_ptr<FTDocument> copy = doc.clone(&other);
    EXPECT_EQ(copy->getParagraphCount(), 3);
    EXPECT_EQ(copy->operator_compare(&doc), 0);
    EXPECT_EQ(doc.operator_compare(copy.get()), 0);
    EXPECT_DOUBLE_EQ(copy->getPageWidth(), 8.5);
    EXPECT_DOUBLE_EQ(copy->getLeftMargin(), 1);
    for (int64_t i = 0; i < 3; ++i) {
        EXPECT_EQ(copy->getParagraph(i)->getId(), doc.getParagraph(i)->getId());
        EXPECT_NE(copy->getParagraph(i), doc.getParagraph(i));
        EXPECT_EQ(copy->getParagraph(i)->getAbsoluteIndex(), i);
        EXPECT_EQ(copy->getParagraph(i)->parentControl, &other);
    }
}

TEST_F(FTDocumentParagraphsTest, ComparisonTellsEqualFromDifferent)
{
    FakeControl otherControl;
    ListDocument other(&otherControl, Color::white());
    otherControl.doc = &other;
    EXPECT_EQ(doc.operator_compare(&other), 0); // two empty documents
    // Comparison answers 0 for equal and -1 for any difference, including a null document.
    EXPECT_EQ(doc.operator_compare(nullptr), -1);
    fill({U"same", U"text"});
    EXPECT_EQ(doc.operator_compare(&other), -1); // counts differ
    other.addNewParagraph(nullptr)->insertString(0, U"same");
    other.addNewParagraph(nullptr)->insertString(0, U"test");
    EXPECT_EQ(doc.operator_compare(&other), -1);
    // The later equality shows that deleteSegment(1, 4) removed all four characters of "test", so
    // "text" is then the whole paragraph.
    other.getParagraph(1)->deleteSegment(1, 4);
    other.getParagraph(1)->insertString(0, U"text");
    EXPECT_EQ(doc.operator_compare(&other), 0);
}

TEST_F(FTDocumentParagraphsTest, DumpPutsABlankLineAfterEachParagraph)
{
    fill({U"a", U"b"});
    // Each paragraph's dump is followed by a blank line, except that the last ends with a single
    // newline.
    const QString expected = doc.getParagraph(0)->dump() + "\n\n" + doc.getParagraph(1)->dump() + "\n";
    EXPECT_EQ(doc.dump(), expected);
}

TEST_F(FTDocumentParagraphsTest, DisposeReleasesEverything)
{
    fill({U"a"});
    doc.addDefaultTabStops(1, 0.5);
    const auto p = doc.getParagraph(0);
    // The timers are released before dispose. After dispose, calls that need the dirty set or the
    // control throw NilObjectException instead of answering.
    doc.releaseThreads();
    doc.dispose();
    EXPECT_EQ(doc.getParagraphCount(), 0);
    EXPECT_EQ(p->getItemCount(), 0);
    EXPECT_TRUE(doc.getDefaultTabStops().empty());
    EXPECT_EQ(doc.parentControl, nullptr);
    EXPECT_EQ(doc.getClippingPage(), nullptr);
    EXPECT_THROW(doc.hasDirtyParagraphs(), NilObjectException);
    EXPECT_THROW(doc.setDirtyParagraph(0), NilObjectException);
    EXPECT_THROW(doc.getCharacterStyle(int64_t(1)), NilObjectException);
    EXPECT_THROW(doc.getPageWidthLength(), NilObjectException);
}

TEST_F(FTDocumentParagraphsTest, DirtyMarkingWalksTheParagraphs)
{
    fill({U"a", U"", U"c", U"d"});
    cleanAll();
    // Changing margins marks every paragraph dirty. getDisplayMargins lists them in another order:
    // setMargins(0.5, 0.75, 1, 1.25) reads back as {1, 1.25, 0.5, 0.75}.
    doc.setMargins(0.5, 0.75, 1, 1.25);
    EXPECT_EQ(doc.getDisplayMargins(), (FTUtilities::DisplayMargins{1, 1.25, 0.5, 0.75}));
    EXPECT_EQ(doc.getDirtyIndexes(), (std::vector<int64_t>{0, 1, 2, 3}));

    cleanAll();
    doc.getParagraph(1)->dirty = true;
    doc.getParagraph(3)->dirty = true;
    doc.setDirtyParagraph(0);
    // The scan rebuilds the set from the paragraphs' own flags. Index 0 was added to the set only,
    // with its flag clear, so it is gone afterwards, leaving {1, 3}.
    doc.scanForDirtyParagraphs();
    EXPECT_EQ(doc.getDirtyIndexes(), (std::vector<int64_t>{1, 3}));

    doc.markAllParagraphsDirty();
    doc.markDirtyParagraphsForSpellCheck(); // spelling is not checked while typing
    for (int64_t i = 0; i < 4; ++i)
        EXPECT_FALSE(doc.getParagraph(i)->isSpellingDirty()) << i;
    control.spellCheckWhileTyping = true;
    // Paragraph 2 is marked clean so that it is skipped when paragraphs are marked for spelling.
    // Paragraph 1 is skipped for being empty.
    doc.setCleanParagraph(2);
    doc.markDirtyParagraphsForSpellCheck();
    const std::vector<bool> expected = {true, false, false, true}; // paragraph 1 is empty, 2 is clean
    for (int64_t i = 0; i < 4; ++i)
        EXPECT_EQ(doc.getParagraph(i)->isSpellingDirty(), expected[size_t(i)]) << i;
}

TEST_F(FTDocumentParagraphsTest, DefaultTabStopsCoverThePageAndAtLeast200Stops)
{
    struct Case {
        double interval;
        size_t count;
        bool keptOnRepeat;
    };
    // The list has at least 200 stops. A list longer than 200 is kept when the same interval is
    // asked for again. At exactly 200 it is rebuilt, and every paragraph is marked dirty again. An
    // interval of zero or less gives no stops.
    const Case cases[] = {
        {0.5, 200, false},  // exactly the minimum, so the next call rebuilds
        {0.04, 217, true},  // 8.5 / 0.04 + 5 = 217.5
        {0, 0, false},
        {-1, 0, false},
        {1e-12, 10000, true}, // held to a bounded list
    };
    fill({U"a", U"b"});
    for (const Case& c : cases) {
        cleanAll();
        doc.addDefaultTabStops(1, c.interval);
        const auto& stops = doc.getDefaultTabStops();
        ASSERT_EQ(stops.size(), c.count) << c.interval;
        EXPECT_EQ(doc.getDirtyIndexes(), (std::vector<int64_t>{0, 1})) << c.interval;
        for (const auto& s : stops) {
            ASSERT_TRUE(s->isDefault);
            ASSERT_EQ(s->GetTabLeader(), FTTab::Tab_Leader_Type::None);
            ASSERT_EQ(s->getTabType(), 1);
        }
        cleanAll();
        // Remembers the first stop object so the repeat call can show whether the list was kept or
        // rebuilt.
        const auto first = stops.empty() ? nullptr : stops.front();
        doc.addDefaultTabStops(1, c.interval);
        EXPECT_EQ(doc.hasDirtyParagraphs(), !c.keptOnRepeat) << c.interval;
        EXPECT_EQ(!stops.empty() && stops.front() == first, c.keptOnRepeat) << c.interval;
    }
    // 200 stops at 0.5: the first at 0.5, the last at 200 × 0.5 = 100.
    doc.addDefaultTabStops(1, 0.5);
    EXPECT_DOUBLE_EQ(doc.getDefaultTabStops().front()->getTabStop(), 0.5);
    EXPECT_NEAR(doc.getDefaultTabStops().back()->getTabStop(), 100.0, 1e-9);
}

TEST_F(FTDocumentParagraphsTest, TheDataUpdatePassVisitsEveryParagraphOnce)
{
    fill(std::vector<std::u32string>(10, U"x"));
    ASSERT_NE(doc.updateTimer(), nullptr);
    // The data-update timer starts off with a 25 ms period and runs only after restartUpdateData.
    EXPECT_EQ(doc.updateTimer()->mode(), Timer::Mode::Off);
    EXPECT_EQ(doc.updateTimer()->period(), 25);
    doc.restartUpdateData();
    int ticks = 0;
    // The tick cap ends the loop if the pass never turns its timer off. Ten paragraphs take 11
    // ticks: one per paragraph and one more that finds the end and stops.
    while (doc.updateTimer()->mode() != Timer::Mode::Off && ticks < 100) {
        doc.fireUpdateTimer();
        ++ticks;
    }
    EXPECT_EQ(ticks, 11);
}

TEST_F(FTDocumentParagraphsTest, AParagraphThatCannotBeUpdatedIsReportedOnceAndSkipped)
{
    int reports = 0;
    // The sink counts every exception EventGuard catches while the timer runs, instead of letting
    // it leave the tick.
    EventGuard::setSink([&](std::exception_ptr) { ++reports; });
    fill(std::vector<std::u32string>(4, U"x"));
    // With no control, updating paragraph 2 fails. The pass must still go on to paragraph 3: four
    // paragraphs take 5 ticks.
    doc.getParagraph(2)->parentControl = nullptr; // its update fails: no control
    for (int pass = 0; pass < 2; ++pass) {
        doc.restartUpdateData();
        int ticks = 0;
        while (doc.updateTimer()->mode() != Timer::Mode::Off && ticks < 100) {
            doc.fireUpdateTimer();
            ++ticks;
        }
        EXPECT_EQ(ticks, 5) << pass; // without the fix the pass stalled at paragraph 2
    }
    // Removes the sink before reports goes out of scope, so later tests do not write through a
    // dangling reference.
    EventGuard::setSink({});
    // Two passes meet the same failing paragraph, but it is reported only once.
    EXPECT_EQ(reports, 1);
}

TEST_F(FTDocumentParagraphsTest, TheDataUpdatePassCanBeReleasedOnce)
{
    doc.releaseThreads();
    EXPECT_EQ(doc.updateTimer(), nullptr);
    // With the timer released, restarting does nothing. Releasing a second time throws.
    doc.restartUpdateData(); // nothing
    EXPECT_THROW(doc.releaseThreads(), NilObjectException);
}

TEST_F(FTDocumentParagraphsTest, ASegmentCopiesTheContentBetweenTwoPositions)
{
    struct Case {
        int64_t fromParagraph, fromOffset, toParagraph, toOffset;
        std::vector<std::u32string> expected;
    };
    const Case cases[] = {
        {0, 1, 2, 2, {U"bc", U"def", U"gh"}},
        {0, 1, 2, 0, {U"bc", U"def", U""}}, // the very start of the last paragraph: an empty copy
        {1, 1, 1, 3, {U"ef"}},
        {1, 1, 1, 1, {}}, // equal positions
        {2, 0, 1, 0, {}}, // reversed
        {0, 0, 5, 0, {}}, // outside the document
        {-1, -1, 1, 0, {}}, // unset
    };
    // In the cases above, an end at offset 0 of a later paragraph still gives that paragraph as an
    // empty copy. A range that is empty, reversed, beyond the last paragraph or unset gives a
    // segment with no paragraphs.
    fill({U"abc", U"def", U"ghi"});
    // Positions are set field by field so that the unset case keeps its −1.
    const auto at = [this](int64_t paragraph, int64_t offset) {
        FTInsertionOffset position(&doc);
        position.paragraph = paragraph;
        position.offset = offset;
        return position;
    };
    for (const Case& c : cases) {
        const FTInsertionOffset from = at(c.fromParagraph, c.fromOffset);
        const FTInsertionOffset to = at(c.toParagraph, c.toOffset);
        const std::shared_ptr<FTSegment> segment = doc.getSegment(from, to);
        std::vector<std::u32string> got;
        for (int64_t i = 0; i < segment->getNumberOfParagraphs(); ++i) {
            got.push_back(textOf(*segment->getParagraph(i)));
            // Each copy keeps the id of the paragraph it was taken from, counted from the start
            // paragraph.
            EXPECT_EQ(segment->getParagraph(i)->getId(), doc.getParagraph(from.paragraph + i)->getId());
        }
        EXPECT_EQ(got, c.expected) << from.paragraph << ":" << from.offset << "-" << to.paragraph << ":"
                                   << to.offset;
    }
    EXPECT_EQ(texts(), (std::vector<std::u32string>{U"abc", U"def", U"ghi"})); // the document is untouched
    // The copies are the segment's own.
    const auto segment = doc.getSegment(at(0, 0), at(2, 3));
    EXPECT_NE(segment->getParagraph(1), doc.getParagraph(1));
    // The segment holds three paragraphs, so index 3 is out of range.
    EXPECT_THROW(segment->getParagraph(3), OutOfBoundsException);
}

TEST_F(FTDocumentParagraphsTest, RandomListEditsMatchAPlainListOfTexts)
{
    // Every step is mirrored on a plain list of (id, text); after each, the document must hold the same
    // ids and texts in the same order, each paragraph numbered with its position.
    struct Entry {
        int64_t id;
        std::u32string text;
    };
    std::vector<Entry> oracle;
    std::mt19937 rng(20261214);
    // Uniform in 0..n-1. The n == 0 guards below keep it from being called with an empty range.
    auto pick = [&](int64_t n) { return int64_t(std::uniform_int_distribution<int64_t>(0, n - 1)(rng)); };
    auto randomText = [&] {
        std::u32string t;
        // Texts of 0 to 4 characters. They include a character outside the 16-bit range, so
        // offsets are counted in char32_t units.
        for (int64_t k = pick(5); k > 0; --k)
            t += U"ab c\U0001F600"[pick(5)];
        return t;
    };
    for (int step = 0; step < 300; ++step) {
        const int64_t n = int64_t(oracle.size());
        // An empty list allows only the append, since every other operation needs an existing
        // paragraph.
        const int64_t op = n == 0 ? 0 : pick(7);
        const int64_t i = n == 0 ? 0 : pick(n);
        switch (op) {
        case 0: {
            const std::u32string t = randomText();
            const auto p = doc.addNewParagraph(nullptr);
            p->insertString(0, t);
            oracle.push_back({p->getId(), t});
            break;
        }
        case 1: {
            const auto p = doc.addNewParagraph(doc.getParagraph(i).get());
            oracle.insert(oracle.begin() + i + 1, {p->getId(), U""});
            break;
        }
        case 2: {
            const auto p = doc.insertNewParagraph();
            oracle.insert(oracle.begin(), {p->getId(), U""});
            break;
        }
        case 3: {
            const std::u32string t = oracle[size_t(i)].text;
            // The split offset runs from 0 to the text's length inclusive, so splits at both ends
            // are tried.
            const int64_t offset = pick(int64_t(t.size()) + 1);
            const auto p = doc.insertNewParagraph(FTInsertionOffset(&doc, i, offset, false));
            oracle[size_t(i)].text = t.substr(0, size_t(offset));
            oracle.insert(oracle.begin() + i + 1, {p->getId(), t.substr(size_t(offset))});
            break;
        }
        case 4:
            doc.combineParagraphs(i);
            // Joining the last paragraph changes nothing in the document, so the list is merged
            // only when a next entry exists.
            if (i <= n - 2) {
                oracle[size_t(i)].text += oracle[size_t(i + 1)].text;
                oracle.erase(oracle.begin() + i + 1);
            }
            break;
        case 5:
            doc.deleteParagraph(oracle[size_t(i)].id);
            oracle.erase(oracle.begin() + i);
            break;
        default:
            doc.removeParagraph(i);
            // removeParagraph does not renumber, so the indexes are brought up to date here before
            // the index check below.
            doc.updateParagraphIndexes(i);
            oracle.erase(oracle.begin() + i);
            break;
        }
        ASSERT_EQ(doc.getParagraphCount(), int64_t(oracle.size())) << "step " << step << " op " << op;
        for (int64_t k = 0; k < doc.getParagraphCount(); ++k) {
            const auto p = doc.getParagraph(k);
            ASSERT_EQ(p->getId(), oracle[size_t(k)].id) << "step " << step << " op " << op << " at " << k;
            ASSERT_EQ(textOf(*p), oracle[size_t(k)].text) << "step " << step << " op " << op << " at " << k;
            ASSERT_EQ(p->getAbsoluteIndex(), k) << "step " << step << " op " << op;
        }
    }
}

namespace {

// Four paragraphs, the second empty. The dirty set is cleared afterwards so that only the spell
// check's own marks are seen.
class FTDocumentSpellingTest : public ::testing::Test {
protected:
    FTDocumentSpellingTest()
    {
        control.doc = &doc;
        for (const char32_t* t : {U"fine", U"", U"a bad word", U"ok"})
            doc.addNewParagraph(nullptr)->insertString(0, t);
        doc.clearDirtyParagraphs();
    }
    // Fires the spell-check timer until it stops; answers the number of ticks.
    int runSpellPass()
    {
        int ticks = 0;
        while (doc.spellTimer()->mode() != Timer::Mode::Off && ticks < 100) {
            doc.fireSpellTimer();
            ++ticks;
        }
        return ticks;
    }

    SpellingControl control;
    ListDocument doc{&control, control.BackgroundColor()};
};

} // namespace

TEST_F(FTDocumentSpellingTest, CheckingAtOnceAsksForEveryParagraphWithText)
{
    EXPECT_EQ(doc.spellTimer()->mode(), Timer::Mode::Off);
    EXPECT_EQ(doc.spellTimer()->period(), 40);
    // An immediate check runs without the timer. It asks about each paragraph that has text,
    // skipping the empty one, and marks dirty only the paragraph where a misspelling was found.
    doc.checkSpelling(false);
    EXPECT_EQ(control.asked, (std::vector<std::u32string>{U"fine", U"a bad word", U"ok"}));
    EXPECT_EQ(doc.getDirtyIndexes(), (std::vector<int64_t>{2})); // the paragraph with a misspelling
    EXPECT_EQ(doc.spellTimer()->mode(), Timer::Mode::Off);
}

TEST_F(FTDocumentSpellingTest, CheckingAtOnceStopsAtAFailingParagraph)
{
    // "boom" goes in at offset 0 ahead of "ok". The paragraph "after" is added later so the test
    // can show that nothing past the failure is asked.
    doc.getParagraph(3)->updatePositions(false);
    doc.getParagraph(3)->insertString(0, U"boom");
    ASSERT_EQ(textOf(*doc.getParagraph(3)), U"boomok");
    doc.addNewParagraph(nullptr)->insertString(0, U"after");
    // The spell checker's exception leaves checkSpelling, and no later paragraph is checked.
    EXPECT_THROW(doc.checkSpelling(false), UnsupportedOperationException);
    EXPECT_EQ(control.asked, (std::vector<std::u32string>{U"fine", U"a bad word", U"boomok"}));
}

TEST_F(FTDocumentSpellingTest, TheBackgroundPassChecksOneParagraphPerTick)
{
    // The background form starts the timer in Multiple mode. Four paragraphs take 5 ticks: the
    // empty paragraph uses a tick without a question, and one more tick ends the pass.
    doc.checkSpelling(true);
    EXPECT_EQ(doc.spellTimer()->mode(), Timer::Mode::Multiple);
    EXPECT_EQ(runSpellPass(), 5);
    EXPECT_EQ(control.asked, (std::vector<std::u32string>{U"fine", U"a bad word", U"ok"}));
}

TEST_F(FTDocumentSpellingTest, AStoppedPassIsFinishedThenRunOnceMore)
{
    doc.StartSpellChecker();
    doc.fireSpellTimer();
    doc.fireSpellTimer();
    doc.fireSpellTimer();
    doc.StopSpellChecker();
    EXPECT_EQ(doc.spellTimer()->mode(), Timer::Mode::Off);
    doc.fireSpellTimer(); // a tick already on its way still counts
    // Clears the record so that only what the restarted pass asks is compared.
    control.asked.clear();
    doc.StartSpellChecker();
    runSpellPass();
    // paragraph 3 finishes the stopped pass, then a full pass follows
    EXPECT_EQ(control.asked, (std::vector<std::u32string>{U"fine", U"a bad word", U"ok"}));
}

TEST_F(FTDocumentSpellingTest, ClearingTheMarksMakesEveryParagraphDirty)
{
    doc.checkSpelling(false);
    doc.clearDirtyParagraphs();
    // Clearing the misspelling marks dirties every paragraph, including the empty one and those
    // with no misspelling.
    doc.clearMisspelledIndicators();
    EXPECT_EQ(doc.getDirtyIndexes(), (std::vector<int64_t>{0, 1, 2, 3}));
}

TEST_F(FTDocumentSpellingTest, ThePassesAreGoneAfterRelease)
{
    doc.releaseThreads();
    EXPECT_EQ(doc.spellTimer(), nullptr);
    EXPECT_EQ(doc.updateTimer(), nullptr);
    // Without the spell timer, starting, stopping and the background check throw.
    // restartUpdateData just below does not.
    EXPECT_THROW(doc.StartSpellChecker(), NilObjectException);
    EXPECT_THROW(doc.StopSpellChecker(), NilObjectException);
    EXPECT_THROW(doc.checkSpelling(true), NilObjectException);
    doc.restartUpdateData();
    EXPECT_THROW(doc.releaseThreads(), NilObjectException);
}

namespace {
// A paragraph whose attribute record can be looked at.
class RecordParagraph : public FTParagraph {
public:
    using FTParagraph::FTParagraph;
    // Exposes the address of the attribute record, so sharing can be tested by pointer identity.
    const FTUtilities::ParagraphAttributes* record() const { return &pa(); }
};
} // namespace

TEST_F(FTDocumentParagraphsTest, ParagraphsOfEqualAttributesShareOneRecordThatNoEditReaches)
{
    struct Case {
        const char* what;
        std::function<void(FTParagraph&)> edit;
    };
    const Case cases[] = {
        {"alignment", [](FTParagraph& p) { p.setAlignment(FTParagraph::Alignment_Type::Right); }},
        {"line spacing", [](FTParagraph& p) { p.setLineSpacing(2); }},
        {"before space", [](FTParagraph& p) { p.setBeforeSpace(0.25); }},
        {"after space", [](FTParagraph& p) { p.setAfterSpace(0.5); }},
        {"first indent", [](FTParagraph& p) { p.setFirstIndent(-0.5); }},
        {"left margin", [](FTParagraph& p) { p.setLeftMargin(1); }},
        {"right margin", [](FTParagraph& p) { p.setRightMargin(1); }},
        {"background", [](FTParagraph& p) { p.setBackgroundColor(Color(1, 2, 3)); }},
        {"page break", [](FTParagraph& p) { p.setPageBreak(true); }},
        {"whole record", [](FTParagraph& p) {
             FTUtilities::ParagraphAttributes a = p.getParagraphAttributes();
             a.leftMargin = 2;
             p.setParagraphAttributes(a);
         }},
    };
    for (const Case& c : cases) {
        auto a = std::make_shared<RecordParagraph>(&control, 0, int64_t(0));
        auto b = std::make_shared<RecordParagraph>(&control, 1, int64_t(0));
        // Both paragraphs set the same value, so they leave the default record alike and still
        // share one. Sharing therefore follows equal values, not just construction.
        a->setBeforeSpace(0.1);
        b->setBeforeSpace(0.1);
        ASSERT_EQ(a->record(), b->record()) << c.what << ": built alike, they share";
        const FTUtilities::ParagraphAttributes before = a->getParagraphAttributes();

        // Every setter, and replacing the whole record, gives only the edited paragraph its own
        // record. The paragraph it shared with keeps its values.
        c.edit(*b);
        EXPECT_TRUE(a->getParagraphAttributes().sameAs(before)) << c.what << ": the other paragraph is untouched";
        EXPECT_FALSE(b->getParagraphAttributes().sameAs(before)) << c.what;
        EXPECT_NE(a->record(), b->record()) << c.what;

        // Taking the first paragraph's attributes again gives the shared record back.
        b->setParagraphAttributes(before);
        EXPECT_EQ(a->record(), b->record()) << c.what;
        // A copy continuing a paragraph shares its record.
        auto next = std::make_shared<RecordParagraph>(&control, 2, a.get());
        EXPECT_EQ(next->record(), a->record()) << c.what;
    }
}
