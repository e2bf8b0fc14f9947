// Tests of typing undo: groups of keys with Returns removed at once and replayed in order.
#include "UndoFixture.h"
#include "VUVUndoTyping.h"

class VUVUndoTypingTest : public UndoFixture {};

TEST_F(VUVUndoTypingTest, TypedParagraphsAreUndoneAndRedoneAsOneStep)
{
    // Given "HelloWorld" with the caret after "Hello", type a, b, Return, c, d, Return.
    setParagraphs({U"HelloWorld"});
    click(0, 5);
    // Six keys with two Returns; the whole run is recorded as one "Typing" step.
    for (const char* key : {"a", "b", "\r", "c", "d", "\r"})
        type(QString::fromLatin1(key));
    ASSERT_EQ(text(), U"Helloab\rcd\rWorld");
    // After the last Return the caret is at the start of "World"; redo must put it back there.
    const FTInsertionOffset typedCaret = doc().getInsertionOffset();
    EXPECT_EQ(manager().getUndoName(), QStringLiteral("Typing"));

    // One undo removes both paragraph breaks and returns the caret to offset 5, where typing
    // began.
    manager().undo();
    EXPECT_EQ(text(), U"HelloWorld");
    EXPECT_EQ(doc().getParagraphCount(), 1);
    EXPECT_EQ(doc().getInsertionOffset().paragraph, 0);
    EXPECT_EQ(doc().getInsertionOffset().offset, 5);
    EXPECT_FALSE(doc().isSelected());

    manager().redo();
    EXPECT_EQ(text(), U"Helloab\rcd\rWorld");
    EXPECT_EQ(doc().getInsertionOffset().paragraph, typedCaret.paragraph);
    EXPECT_EQ(doc().getInsertionOffset().offset, typedCaret.offset);
    EXPECT_FALSE(doc().isSelected());

    // Undo after redo removes the same text again.
    manager().undo();
    EXPECT_EQ(text(), U"HelloWorld");
}

TEST_F(VUVUndoTypingTest, GroupsOfReturnsOnlyJoinParagraphs)
{
    struct Case {
        const char* name;
        std::vector<const char*> keys;
        std::u32string typed;
    };
    // Each case places Returns differently; every one must undo to "abcd" with the caret at offset
    // 2 and redo to the typed text.
    const std::vector<Case> cases = {
        {"return first", {"\r", "x", "y"}, U"ab\rxycd"},
        {"only returns", {"\r", "\r", "\r"}, U"ab\r\r\rcd"},
        {"returns around text", {"\r", "x", "\r"}, U"ab\rx\rcd"},
        {"plain text", {"x", "y", "z"}, U"abxyzcd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setParagraphs({U"abcd"});
        // Clearing the history keeps an earlier case's steps from being the one undone here.
        manager().clear();
        click(0, 2);
        for (const char* key : c.keys)
            type(QString::fromLatin1(key));
        ASSERT_EQ(text(), c.typed);
        manager().undo();
        EXPECT_EQ(text(), U"abcd");
        EXPECT_EQ(doc().getInsertionOffset().offset, 2);
        manager().redo();
        EXPECT_EQ(text(), c.typed);
    }
}

TEST_F(VUVUndoTypingTest, AGroupIsUndoableFromItsFirstKeyAndEmptyAfterFinishWithout)
{
    setParagraphs({U"abcd"});
    // A group given only a start position has no keys, so it is not undoable, and finish leaves
    // its contents empty.
    VUVUndoTyping empty(&manager(), doc().newInsertionOffset(0, 1));
    EXPECT_FALSE(empty.isUndoable());
    empty.finish();
    EXPECT_TRUE(empty.getContents().empty());
    EXPECT_FALSE(empty.isUndoable());

    VUVUndoTyping typed(&manager(), doc().newInsertionOffset(0, 1));
    // A single key is enough to make the group undoable.
    typed.addKey(doc().newInsertionOffset(0, 1), QStringLiteral("x"));
    EXPECT_TRUE(typed.isUndoable());
}

TEST_F(VUVUndoTypingTest, AClickBetweenKeysStartsANewGroup)
{
    setParagraphs({U"abcd"});
    click(0, 4);
    typeText(QStringLiteral("xy"));
    // The click ends the first group, so the first undo removes only "z" and the second removes
    // "xy".
    click(0, 0);
    typeText(QStringLiteral("z"));
    manager().undo();
    EXPECT_EQ(text(), U"abcdxy");
    manager().undo();
    EXPECT_EQ(text(), U"abcd");
}
