// Tests of Backspace and Forward Delete undo: runs of presses restored at once, paragraph breaks with
// their attributes, and the caret on the proper side.
#include "UndoFixture.h"

class VUVUndoBackspaceTest : public UndoFixture {};

TEST_F(VUVUndoBackspaceTest, ARunOfPressesIsOneStepAndJoinsAreSplitAgain)
{
    // Given "ab" and a centred "cd" with the caret after "c", press Backspace three times.
    setParagraphs({U"ab", U"cd"});
    doc().getParagraph(1)->setAlignment(FTParagraph::Alignment_Type::Center);
    const auto attributes = doc().getParagraph(1)->getParagraphAttributes();
    click(1, 1);
    deleteKey(false);
    deleteKey(false);
    deleteKey(false);
    ASSERT_EQ(text(), U"ad");
    EXPECT_EQ(manager().getUndoName(), QStringLiteral("Backspace"));

    manager().undo();
    EXPECT_EQ(text(), U"ab\rcd");
    EXPECT_EQ(doc().getParagraph(1)->getParagraphAttributes(), attributes);
    // The caret is back where it stood before the first press.
    EXPECT_EQ(doc().getInsertionOffset().paragraph, 1);
    EXPECT_EQ(doc().getInsertionOffset().offset, 1);

    manager().redo();
    EXPECT_EQ(text(), U"ad");
    // The stored things are only copied in, so a second undo restores them again.
    manager().undo();
    EXPECT_EQ(text(), U"ab\rcd");
}

TEST_F(VUVUndoBackspaceTest, ForwardDeleteRestoresWithTheCaretBeforeTheContent)
{
    setParagraphs({U"ab", U"cd"});
    click(0, 1);
    deleteKey(true);
    deleteKey(true);
    deleteKey(true);
    ASSERT_EQ(text(), U"ad");
    EXPECT_EQ(manager().getUndoName(), QStringLiteral("Forward Delete"));

    manager().undo();
    EXPECT_EQ(text(), U"ab\rcd");
    EXPECT_EQ(doc().getInsertionOffset().paragraph, 0);
    EXPECT_EQ(doc().getInsertionOffset().offset, 1);
    manager().redo();
    EXPECT_EQ(text(), U"ad");
}

TEST_F(VUVUndoBackspaceTest, TypingOrAnotherKeyBetweenPressesStartsANewItem)
{
    setParagraphs({U"abcdef"});
    click(0, 6);
    deleteKey(false);
    type(QStringLiteral("x"));
    deleteKey(false);
    deleteKey(true); // nothing after the caret: no step
    click(0, 2);
    deleteKey(true);
    ASSERT_EQ(text(), U"abde");
    manager().undo();
    EXPECT_EQ(text(), U"abcde");
    manager().undo();
    EXPECT_EQ(text(), U"abcdex");
    manager().undo();
    EXPECT_EQ(text(), U"abcde");
    manager().undo();
    EXPECT_EQ(text(), U"abcdef");
}
