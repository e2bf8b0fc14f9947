// Tests of content, paragraph, delete and page-break undo.
#include "UndoFixture.h"

class VUVUndoDeleteTest : public UndoFixture {
protected:
    // Checks that a selection exists and that its ordered start and end match the given paragraph
    // and offset pairs; a failed ASSERT_TRUE returns from this helper only, so the calling test
    // still runs on.
    void expectSelection(int64_t p0, int64_t o0, int64_t p1, int64_t o1)
    {
        ASSERT_TRUE(doc().isSelected());
        FTInsertionOffset start;
        FTInsertionOffset end;
        doc().getSelectionRange(start, end);
        // Comparing all four values as one tuple shows every one of them in a failure message.
        EXPECT_EQ(std::make_tuple(start.paragraph, start.offset, end.paragraph, end.offset),
                  std::make_tuple(p0, o0, p1, o1));
    }
};

TEST_F(VUVUndoDeleteTest, DeletedSelectionComesBackSelectedWithItsParagraphAttributes)
{
    setParagraphs({U"Hello", U"World"});
    doc().getParagraph(0)->setAlignment(FTParagraph::Alignment_Type::Center);
    doc().getParagraph(1)->setAlignment(FTParagraph::Alignment_Type::Right);
    const auto first = doc().getParagraph(0)->getParagraphAttributes();
    const auto last = doc().getParagraph(1)->getParagraphAttributes();
    // Selecting from after "He" to after "Wor" and deleting joins "He" with "ld", which gives
    // "Held".
    select(0, 2, 1, 3);
    deleteSelection(QStringLiteral("Cut"));
    ASSERT_EQ(text(), U"Held");

    manager().undo();
    EXPECT_EQ(text(), U"Hello\rWorld");
    // Undo must bring the removed range back selected, and each paragraph must get back its own
    // alignment, not the joined paragraph's.
    expectSelection(0, 2, 1, 3);
    EXPECT_EQ(doc().getParagraph(0)->getParagraphAttributes(), first);
    EXPECT_EQ(doc().getParagraph(1)->getParagraphAttributes(), last);
    manager().redo();
    EXPECT_EQ(text(), U"Held");
}

TEST_F(VUVUndoDeleteTest, PageBreakUndoJoinsAndPutsTheReplacedSelectionBack)
{
    setParagraphs({U"abcd"});
    click(0, 2);
    pageBreak();
    ASSERT_EQ(doc().getParagraphCount(), 2);
    manager().undo();
    EXPECT_EQ(text(), U"abcd");
    EXPECT_EQ(doc().getInsertionOffset().offset, 2);
    manager().redo();
    EXPECT_EQ(text(), U"ab\rcd");
    manager().undo();

    // A page break over the selected "bc" replaces it, so "abcd" splits into "a" and "d"; undo
    // must restore "bc" and select it again.
    select(0, 1, 0, 3);
    pageBreak();
    ASSERT_EQ(text(), U"a\rd");
    manager().undo();
    EXPECT_EQ(text(), U"abcd");
    expectSelection(0, 1, 0, 3);
    manager().redo();
    EXPECT_EQ(text(), U"a\rd");
}

TEST_F(VUVUndoDeleteTest, ParagraphFormatOfAPartialSelectionRecordsTheWholeParagraphs)
{
    setParagraphs({U"one", U"two", U"three"});
    const auto before = doc().getParagraph(1)->getParagraphAttributes();
    // The selection covers only part of the first and last paragraphs, yet undo selects from (0,
    // 0) to (2, 5), the full length of all three, since "three" has five characters.
    select(0, 1, 2, 2);
    manager().saveOriginalParagraph(QStringLiteral("Center Alignment"));
    for (int64_t p = 0; p < 3; ++p)
        doc().getParagraph(p)->setAlignment(FTParagraph::Alignment_Type::Center);
    manager().saveNewParagraph();

    manager().undo();
    EXPECT_EQ(text(), U"one\rtwo\rthree");
    EXPECT_EQ(doc().getParagraph(1)->getParagraphAttributes(), before);
    expectSelection(0, 0, 2, 5);
    manager().redo();
    EXPECT_EQ(doc().getParagraph(1)->getAlignment(), FTParagraph::Alignment_Type::Center);
}

TEST_F(VUVUndoDeleteTest, ContentUndoRestoresTheRangeAndSelectsIt)
{
    setParagraphs({U"plain bold"});
    const FTInsertionOffset start = doc().newInsertionOffset(0, 6);
    const FTInsertionOffset end = doc().newInsertionOffset(0, 10);
    const QString original = doc().getXML(start, end);
    const QString whole = doc().getXML();
    select(0, 6, 0, 10);
    // The replacement is made by hand and then recorded with the range's XML before and after, so
    // undo must rebuild the whole document XML exactly.
    doc().deleteSelected();
    doc().insertString(U"BOLD", nullptr);
    manager().saveContent(QStringLiteral("Upper Case"), start, end, original, doc().getXML(start, end));

    manager().undo();
    EXPECT_EQ(doc().getXML(), whole);
    expectSelection(0, 6, 0, 10);
    manager().redo();
    EXPECT_EQ(text(), U"plain BOLD");
}
