// Tests of moving the caret's paragraph one place up or down.
#include "EditingFixture.h"
#include "FTPage.h"
#include "FTParagraphProxy.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Texts = std::vector<std::u32string>;

// Fixture that adds two readers on top of EditingFixture: the order in which page 0 lists its
// paragraph pieces, and the selection as paragraph and offset pairs.
class FTDocumentMovingTest : public ::testing::Test, public EditingFixture {
protected:
    // The texts of the paragraphs in the order page 0 lists their pieces.
    Texts pageOrder()
    {
        Texts out;
        // Only page 0 is read, so this holds only while the short test texts fit on one page; each
        // piece's getParent gives the paragraph it belongs to.
        FTPage& page = *doc.getPage(0);
        for (int64_t i = 0; i < page.getParagraphCount(); ++i)
            out.push_back(textOf(*page.getParagraph(i)->getParent()));
        return out;
    }
    std::pair<std::pair<int64_t, int64_t>, std::pair<int64_t, int64_t>> selection()
    {
        FTInsertionOffset s;
        FTInsertionOffset e;
        doc.getSelectionRange(s, e);
        return {{s.paragraph, s.offset}, {e.paragraph, e.offset}};
    }
};

} // namespace

TEST_F(FTDocumentMovingTest, TheCaretsParagraphSwapsWithItsNeighbourAndIsSelectedWhole)
{
    struct Case {
        const char* name;
        bool forward;
        int64_t from;
        Texts after;
        int64_t movedTo;
    };
    // Three paragraphs of lengths 1, 2 and 4, so the selected length in each case shows which
    // paragraph moved.
    const std::vector<Case> cases = {
        {"forward from the first", true, 0, {U"bb", U"a", U"cccc"}, 1},
        {"forward to the end", true, 1, {U"a", U"cccc", U"bb"}, 2},
        {"backward from the last", false, 2, {U"a", U"cccc", U"bb"}, 1},
        {"backward to the start", false, 1, {U"bb", U"a", U"cccc"}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh document, so the cases do not affect one another.
        fill({U"a", U"bb", U"cccc"});
        doc.setInsertionPoint(c.from, 1, false);

        if (c.forward)
            doc.moveParagraphForward();
        else
            doc.moveParagraphBackward();

        EXPECT_EQ(texts(), c.after);
        EXPECT_EQ(pageOrder(), c.after) << "the page lists the pieces in the new order";
        // The caret starts at offset 1 and ends at offset 0 of the moved paragraph.
        EXPECT_EQ(caret(), std::make_pair(c.movedTo, int64_t(0)));
        const int64_t length = doc.getParagraph(c.movedTo)->getLength();
        // For example, "bb" moved forward to index 2 is selected from (2, 0) to (2, 2).
        EXPECT_EQ(selection(), std::make_pair(std::make_pair(c.movedTo, int64_t(0)), std::make_pair(c.movedTo, length)));
        EXPECT_FALSE(doc.hasDirtyParagraphs()) << "composed";
        expectParagraphInvariants(doc);
    }
}

TEST_F(FTDocumentMovingTest, NothingMovesPastTheDocumentsEndsOrWithoutACaret)
{
    struct Case {
        const char* name;
        bool forward;
        int64_t at;
    };
    for (const Case& c : {Case{"backward from the first", false, 0}, Case{"forward from the last", true, 2}}) {
        SCOPED_TRACE(c.name);
        fill({U"a", U"bb", U"cccc"});
        doc.setInsertionPoint(c.at, 1, false);
        // A paragraph is made dirty first, so it staying dirty shows that no recomposition ran
        // when the move was refused.
        doc.getParagraph(1)->makeDirty();
        if (c.forward)
            doc.moveParagraphForward();
        else
            doc.moveParagraphBackward();
        EXPECT_EQ(texts(), Texts({U"a", U"bb", U"cccc"}));
        EXPECT_EQ(caret(), std::make_pair(c.at, int64_t(1)));
        EXPECT_FALSE(doc.isSelected());
        EXPECT_TRUE(doc.hasDirtyParagraphs()) << "not recomposed";
    }

    fill({U"a", U"bb"});
    // After the reset there is no caret, and both directions leave the texts and the selection
    // untouched.
    doc.getInsertionPoint()->reset();
    doc.moveParagraphForward();
    doc.moveParagraphBackward();
    EXPECT_EQ(texts(), Texts({U"a", U"bb"}));
    EXPECT_FALSE(doc.isSelected());
}
