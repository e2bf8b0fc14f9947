// Tests of the document's deletion: deleteAll, deleteSegment, deleteSelected and deleteCharacter.
#include "EditingFixture.h"
#include "FTPage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Texts = std::vector<std::u32string>;

// The fixture supplies doc, control and the helpers fill, at, texts and caret that every test here
// uses.
class FTDocumentDeletionTest : public ::testing::Test, public EditingFixture {};

// A range from (fromParagraph, fromOffset) to (toParagraph, toOffset) and the paragraph texts
// before and after deleting it.
struct SegmentCase {
    const char* name;
    Texts before;
    int64_t fromParagraph, fromOffset, toParagraph, toOffset;
    Texts after;
};

} // namespace

TEST_F(FTDocumentDeletionTest, DeleteSegmentRemovesTheRangeAndJoinsTheEnds)
{
    // For example, from (1,2) to (4,1) keeps "ab" of "abcd" and "fgh" of "efgh" and drops the
    // whole paragraphs between them, giving "abfgh"; a start at offset 4 of "abc" counts as its
    // end at 3; reversed ranges, ends past the last paragraph and a start at paragraph -1 leave
    // the text unchanged.
    const std::vector<SegmentCase> cases = {
        {"inside one paragraph: characters 3 to 5", {U"abcdefg", U"xy"}, 0, 2, 0, 5, {U"abfg", U"xy"}},
        {"middle of 1 to middle of 4", {U"p0", U"abcd", U"m2", U"m3", U"efgh", U"p5"}, 1, 2, 4, 1,
         {U"p0", U"abfgh", U"p5"}},
        {"ending at offset 0 of the next joins without text", {U"abc", U"def"}, 0, 3, 1, 0, {U"abcdef"}},
        {"ending at the last paragraph's end", {U"abc", U"def"}, 0, 1, 1, 3, {U"a"}},
        {"the whole document", {U"abc", U"d\tf", U"gh"}, 0, 0, 2, 2, {U""}},
        {"tabs cut at both ends", {U"a\tb", U"c\td"}, 0, 2, 1, 1, {U"a\t\td"}},
        {"a start after the end mark", {U"abc", U"def"}, 0, 4, 1, 1, {U"abcef"}},
        {"reversed in one paragraph: nothing", {U"abcdef"}, 0, 5, 0, 2, {U"abcdef"}},
        {"reversed across paragraphs: nothing", {U"ab", U"cd", U"ef", U"gh"}, 2, 1, 1, 1,
         {U"ab", U"cd", U"ef", U"gh"}},
        {"an end beyond the last paragraph: nothing", {U"ab", U"cd"}, 0, 1, 2, 0, {U"ab", U"cd"}},
        {"an unset start: nothing", {U"ab", U"cd"}, -1, 0, 1, 1, {U"ab", U"cd"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case refills the document, so no case depends on the ones before it.
        fill(c.before);
        FTInsertionOffset from = at(c.fromParagraph, c.fromOffset);
        from.paragraph = c.fromParagraph; // the constructor raises a negative index to 0
        const FTInsertionOffset to = at(c.toParagraph, c.toOffset);
        doc.deleteSegment(&from, &to);
        EXPECT_EQ(texts(), c.after);
        // Composing before the invariant check makes sure each result can also be laid out.
        doc.compose();
        expectParagraphInvariants(doc);
    }
}

TEST_F(FTDocumentDeletionTest, DeleteSegmentKeepsTheFirstParagraphsAttributesAndLeavesNoEmptyRun)
{
    fill({U"abcd", U"efgh", U"ijkl"});
    doc.getParagraph(0)->setAlignment(FTParagraph::Alignment_Type::Center);
    doc.getParagraph(0)->setLineSpacing(1.5);
    doc.getParagraph(2)->setAlignment(FTParagraph::Alignment_Type::Right);
    doc.getParagraph(2)->setLineSpacing(2.0);
    // The caret is placed inside the range that will be deleted, to show that deleteSegment leaves
    // it where it was.
    doc.setInsertionPoint(int64_t(2), 3, false);
    const FTInsertionOffset from = at(0, 2);
    const FTInsertionOffset to = at(2, 1);

    // Deleting from (0,2) to (2,1) keeps "ab" and "jkl" in the first paragraph, which keeps its
    // own centered alignment and 1.5 spacing.
    doc.deleteSegment(&from, &to);

    ASSERT_EQ(texts(), Texts({U"abjkl"}));
    FTParagraph& joined = *doc.getParagraph(0);
    EXPECT_EQ(joined.getAlignment(), FTParagraph::Alignment_Type::Center);
    EXPECT_DOUBLE_EQ(joined.getLineSpacing(), 1.5);
    // Both pieces carry the same style, so they become one run.
    EXPECT_EQ(joined.getItemCount(), 1) << "equal runs merge";
    EXPECT_TRUE(doc.allPagesDirty);
    EXPECT_TRUE(joined.isDirty());
    EXPECT_EQ(caret(), std::make_pair(int64_t(2), int64_t(3))) << "the caret is the caller's to place";

    // Ending at the last paragraph's end: its emptied run does not follow the text into the first.
    fill({U"abc", U"def"});
    const FTInsertionOffset from2 = at(0, 3);
    const FTInsertionOffset to2 = at(1, 3);
    // The whole text of "def" is removed, so its empty run is dropped rather than moved after
    // "abc".
    doc.deleteSegment(&from2, &to2);
    ASSERT_EQ(texts(), Texts({U"abc"}));
    EXPECT_EQ(doc.getParagraph(0)->getItemCount(), 1);
}

TEST_F(FTDocumentDeletionTest, DeleteAllLeavesOneEmptyParagraphOnOnePage)
{
    fill({U"ab", U"c\td"});
    auto picture = std::make_shared<LayoutPicture>(&control, 20, 20);
    doc.getParagraph(0)->insertPicture(1, picture);
    // A picture in resize mode and a selection are both set up to show that deleteAll clears them
    // too.
    doc.enterResizeMode(picture, doc.getParagraph(0));
    doc.setSelectionRange(0, 1, 1, 2);
    doc.setInsertionPoint(int64_t(1), 2, false);
    ASSERT_TRUE(doc.isSelected());

    doc.deleteAll();

    EXPECT_EQ(texts(), Texts({U""}));
    EXPECT_EQ(doc.getNumberOfPages(), 1);
    EXPECT_FALSE(doc.isSelected());
    EXPECT_FALSE(doc.isInResizeMode());
    // After deleteAll the caret is at the start, the paragraph is composed into a single line and
    // there is only one page.
    EXPECT_EQ(caret(), std::make_pair(int64_t(0), int64_t(0)));
    EXPECT_FALSE(doc.hasDirtyParagraphs()) << "composed";
    EXPECT_EQ(doc.getParagraph(0)->getLineCount(), 1);
    expectParagraphInvariants(doc);
}

TEST_F(FTDocumentDeletionTest, DeleteSelectedRemovesTheRangeAndPutsTheCaretAtItsStart)
{
    struct Case {
        const char* name;
        int64_t p1, o1, p2, o2;
        Texts after;
        std::pair<int64_t, int64_t> caretAfter;
    };
    // For example, across paragraphs (0,1) to (2,1) keeps "a" and "hi", giving "ahi" with the
    // caret at (0,1); a start at offset 4 of "abc" puts the caret at 3, the text's end.
    const std::vector<Case> cases = {
        {"across paragraphs", 0, 1, 2, 1, {U"ahi"}, {0, 1}},
        {"within a paragraph", 1, 1, 1, 3, {U"abc", U"d", U"ghi"}, {1, 1}},
        {"a start after the end mark stays at the text's end", 0, 4, 1, 1, {U"abcef", U"ghi"}, {0, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fill({U"abc", U"def", U"ghi"});
        doc.setSelectionRange(c.p1, c.o1, c.p2, c.o2);
        // The caret sits at the selection's end, where a user's selection would leave it;
        // deleteSelected moves it to the start.
        doc.setInsertionPoint(c.p2, c.o2, false);

        doc.deleteSelected();

        EXPECT_EQ(texts(), c.after);
        EXPECT_EQ(caret(), c.caretAfter);
        EXPECT_FALSE(doc.isSelected());
        EXPECT_FALSE(doc.hasDirtyParagraphs()) << "composed";
        EXPECT_TRUE(doc.allPagesDirty);
        expectParagraphInvariants(doc);
    }
}

TEST_F(FTDocumentDeletionTest, DeleteSelectedWithoutASelectionChangesNothing)
{
    fill({U"abc", U"def"});
    doc.setInsertionPoint(int64_t(1), 2, false);
    // Marking a paragraph dirty makes it visible that a call without a selection does not compose.
    doc.getParagraph(0)->makeDirty();

    doc.deleteSelected();

    EXPECT_EQ(texts(), Texts({U"abc", U"def"}));
    EXPECT_EQ(caret(), std::make_pair(int64_t(1), int64_t(2)));
    EXPECT_TRUE(doc.hasDirtyParagraphs()) << "not composed";
}

TEST_F(FTDocumentDeletionTest, DeleteSelectedInResizeModeRemovesExactlyThePicture)
{
    fill({U"abc", U"defg"});
    auto picture = std::make_shared<LayoutPicture>(&control, 20, 20);
    doc.getParagraph(1)->insertPicture(2, picture);
    doc.compose();
    // The picture is stored as character 0 at offset 2, between "de" and "fg".
    ASSERT_EQ(textOf(*doc.getParagraph(1)), std::u32string(U"de") + char32_t(0) + U"fg");
    doc.enterResizeMode(picture, doc.getParagraph(1));
    // With the caret just after the picture, resize mode still decides what is deleted.
    doc.setInsertionPoint(int64_t(1), 3, false);

    doc.deleteSelected();

    EXPECT_EQ(texts(), Texts({U"abc", U"defg"}));
    EXPECT_FALSE(doc.isInResizeMode());
    EXPECT_FALSE(doc.isSelected());
    // Only the picture goes, and the caret returns to the offset where it stood.
    EXPECT_EQ(caret(), std::make_pair(int64_t(1), int64_t(2)));
    expectParagraphInvariants(doc);
}

TEST_F(FTDocumentDeletionTest, DeleteCharacterRemovesOneCharacterOrJoinsAtABoundary)
{
    struct Case {
        const char* name;
        bool forward;
        int64_t paragraph, offset;
        bool joined;
        Texts after;
        std::pair<int64_t, int64_t> caretAfter;
    };
    // For example, backward at (1,0) joins "de" onto "abc" with the caret at (0,3) and returns
    // true; at the document's start or end nothing changes and false is returned.
    const std::vector<Case> cases = {
        {"backward at the document start", false, 0, 0, false, {U"abc", U"de", U"f"}, {0, 0}},
        {"backward at a later paragraph's start", false, 1, 0, true, {U"abcde", U"f"}, {0, 3}},
        {"backward in the text", false, 1, 1, false, {U"abc", U"e", U"f"}, {1, 0}},
        {"forward in the text", true, 0, 1, false, {U"ac", U"de", U"f"}, {0, 1}},
        {"forward at an earlier paragraph's end", true, 1, 2, true, {U"abc", U"def"}, {1, 2}},
        {"forward at the document end", true, 2, 1, false, {U"abc", U"de", U"f"}, {2, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fill({U"abc", U"de", U"f"});
        // Different alignments on paragraphs 1 and 2 show which paragraph's attributes the
        // detached paragraph carries.
        doc.getParagraph(1)->setAlignment(FTParagraph::Alignment_Type::Right);
        doc.getParagraph(2)->setAlignment(FTParagraph::Alignment_Type::Center);
        doc.setInsertionPoint(c.paragraph, c.offset, false);
        // Starting with paragraph 0 in removed lets the test see it set to null when no join
        // happens.
        std::shared_ptr<FTParagraph> removed = doc.getParagraph(0);

        EXPECT_EQ(doc.deleteCharacter(c.forward, removed), c.joined);

        EXPECT_EQ(texts(), c.after);
        EXPECT_EQ(caret(), c.caretAfter);
        if (c.joined) {
            // The detached paragraph carries the vanished paragraph's attributes and no text.
            ASSERT_NE(removed, nullptr);
            EXPECT_EQ(removed->getAbsoluteIndex(), -1);
            EXPECT_EQ(removed->getLength(), 0);
            // Backward joins take paragraph 1 (Right) away, while forward joins take paragraph 2
            // (Center).
            EXPECT_EQ(removed->getAlignment(), c.forward ? FTParagraph::Alignment_Type::Center
                                                         : FTParagraph::Alignment_Type::Right);
        } else {
            EXPECT_EQ(removed, nullptr);
        }
        doc.compose();
        expectParagraphInvariants(doc);
    }
}

// The caret's paragraph need not hold the picture in resize mode: without the lookup in the picture's own
// paragraph, the character at the picture's position in the caret's paragraph was deleted instead.
TEST_F(FTDocumentDeletionTest, DeleteCharacterInResizeModeRemovesThePictureFromItsOwnParagraph)
{
    for (const bool forward : {true, false}) {
        SCOPED_TRACE(forward ? "forward" : "backward");
        fill({U"abcd", U"xyz"});
        auto picture = std::make_shared<LayoutPicture>(&control, 20, 20);
        // The picture sits in paragraph 1 at offset 1, while the caret is placed in paragraph 0.
        doc.getParagraph(1)->insertPicture(1, picture);
        doc.compose();
        doc.enterResizeMode(picture, doc.getParagraph(1));
        doc.setInsertionPoint(int64_t(0), 3, false);
        std::shared_ptr<FTParagraph> removed;

        // Removing the picture is not a join, so false is returned in both directions.
        EXPECT_FALSE(doc.deleteCharacter(forward, removed));

        EXPECT_EQ(texts(), Texts({U"abcd", U"xyz"}));
        EXPECT_FALSE(doc.isInResizeMode());
        EXPECT_EQ(caret(), std::make_pair(int64_t(0), int64_t(2)));
    }

    // A picture no longer in its recorded paragraph is not looked for elsewhere: nothing is removed.
    fill({U"abcd", U"xyz"});
    // The stray picture was never inserted, so paragraph 1 holds no picture at all.
    auto stray = std::make_shared<LayoutPicture>(&control, 20, 20);
    doc.enterResizeMode(stray, doc.getParagraph(1));
    doc.setInsertionPoint(int64_t(1), 1, false);
    std::shared_ptr<FTParagraph> removed;
    EXPECT_FALSE(doc.deleteCharacter(true, removed));
    EXPECT_EQ(texts(), Texts({U"abcd", U"xyz"}));
    // Resize mode is still left even though nothing was deleted.
    EXPECT_FALSE(doc.isInResizeMode());
}

TEST_F(FTDocumentDeletionTest, DeletingAPastedRangeThatStartsAPageGivesBackTheEmptyDocument)
{
    // Four paragraphs, the first starting a page, copied out of one document and pasted at the start of an
    // empty one; selecting exactly what was pasted and deleting it must give back the single empty paragraph.
    fill({U"abcd", U"efgh", U"ijkl", U"mnop"});
    doc.getParagraph(0)->setPageBreak(true);
    // The clip's XML covers all four paragraphs from (0,0) to (3,4), page break included.
    const QString clip = doc.getXML(at(0, 0), at(3, 4));
    fill({U""});
    // The XML of the empty document is kept so the final state can be compared with it exactly.
    const QString empty = doc.getXML();

    doc.insertXml(clip, false, false);
    ASSERT_EQ(texts(), Texts({U"abcd", U"efgh", U"ijkl", U"mnop"}));
    EXPECT_FALSE(doc.getParagraph(0)->getPageBreak()) << "the document's first paragraph starts a page already";

    FTInsertionOffset from = at(0, 0);
    FTInsertionOffset to = at(3, 4);
    doc.selectSegment(&from, &to);
    doc.deleteSelected();

    EXPECT_EQ(texts(), Texts({U""}));
    EXPECT_EQ(caret(), std::make_pair(int64_t(0), int64_t(0)));
    expectParagraphInvariants(doc);
    // The whole document's XML must match the empty one, so deleting left no attribute from the
    // pasted range behind.
    EXPECT_EQ(doc.getXML(), empty);

    // Anywhere else the clip's first paragraph brings its page break, and deleting the pasted range joins
    // the ends back without leaving a paragraph behind.
    fill({U"xy", U""});
    doc.setInsertionPoint(int64_t(1), 0, false);
    doc.insertXml(clip, false, false);
    ASSERT_EQ(texts(), Texts({U"xy", U"abcd", U"efgh", U"ijkl", U"mnop"}));
    // Pasted below "xy", the clip's first paragraph keeps its page break.
    EXPECT_TRUE(doc.getParagraph(1)->getPageBreak());
    FTInsertionOffset from2 = at(1, 0);
    FTInsertionOffset to2 = at(4, 4);
    doc.selectSegment(&from2, &to2);
    doc.deleteSelected();
    // The empty paragraph that followed "xy" is what remains after the pasted range is removed.
    EXPECT_EQ(texts(), Texts({U"xy", U""}));
}
