// Tests of the text-input protocol: flat offsets, ranges and marked text, the command table, typing with
// its undo records, and Qt's input-method events.
#include "KeysFixture.h"

#include "FTParagraph.h"

#include <set>
#include <string>

class FormattedTextKeysInputTest : public KeysFixture {};

using Place = std::pair<int64_t, int64_t>;

namespace {

// The 55 selectors of the command table.
const std::vector<const char*> kSelectors = {
    "moveLeft:", "moveWordLeft:", "moveLeftAndModifySelection:", "moveWordLeftAndModifySelection:",
    "moveToLeftEndOfLine:", "moveToLeftEndOfLineAndModifySelection:", "moveRight:", "moveWordRight:",
    "moveRightAndModifySelection:", "moveToRightEndOfLine:", "moveToRightEndOfLineAndModifySelection:",
    "moveDown:", "moveToEndOfLine:", "moveForward:", "moveDownAndModifySelection:",
    "moveToEndOfLineAndModifySelection:", "moveUp:", "moveToBeginningOfLine:", "moveToBeginningOfDocument:",
    "moveBackward:", "moveUpAndModifySelection:", "moveToBeginningOfLineAndModifySelection:",
    "moveToBeginningOfParagraph:", "moveToBeginningOfParagraphAndModifySelection:", "moveToEndOfParagraph:",
    "moveToEndOfParagraphAndModifySelection:", "moveParagraphForwardAndModifySelection:",
    "moveParagraphBackwardAndModifySelection:", "deleteBackward:", "deleteWordBackward:", "deleteForward:",
    "deleteWordForward:", "deleteToEndOfLine:", "deleteToEndOfParagraph:", "deleteToBeginningOfLine:",
    "deleteToBeginningOfParagraph:", "yank:", "fwToggleOverwriteMode", "insertNewline:",
    "insertNewlineIgnoringFieldEditor:", "insertTab:", "insertTabIgnoringFieldEditor:", "scrollPageDown:",
    "pageDown:", "pageDownAndModifySelection:", "scrollPageUp:", "pageUp:", "pageUpAndModifySelection:",
    "scrollToBeginningOfDocument:", "moveToBeginningOfDocumentAndModifySelection:", "scrollToEndOfDocument:",
    "moveToEndOfDocument:", "moveToEndOfDocumentAndModifySelection:", "cancelOperation:",
    "moveWordRightAndModifySelection:",
};

const std::set<std::string> kNoCaretScroll = {
    "scrollPageDown:", "pageDown:", "pageDownAndModifySelection:", "scrollPageUp:", "pageUp:",
    "pageUpAndModifySelection:", "scrollToEndOfDocument:", "scrollToBeginningOfDocument:",
    "moveToEndOfDocumentAndModifySelection:", "moveToBeginningOfDocumentAndModifySelection:",
};

} // namespace

TEST_F(FormattedTextKeysInputTest, FlatOffsetsCountEachParagraphEndAsOneCharacter)
{
    setParagraphs({U"ab", U"cde"});
    EXPECT_EQ(keys->TIC_GetOffsetFromInsertionOffset(FTInsertionOffset(&doc(), 1, 2, false)), 5);

    struct Case {
        int64_t flat;
        Place expected;
        bool bias;
    };
    const std::vector<Case> cases = {
        {5, {1, 2}, false},
        {-5, {0, 0}, true},
        {0, {0, 0}, false},
        {2, {0, 2}, false}, // the end of the first paragraph stays in it
        {3, {1, 0}, false},
        {6, {1, 3}, false},
        {100, {1, 3}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flat);
        const FTInsertionOffset position = keys->TIC_GetInsertionOffsetFromOffset(c.flat);
        EXPECT_EQ(Place(position.paragraph, position.offset), c.expected);
        EXPECT_EQ(position.bias, c.bias);
    }
    // Every flat offset of the document converts back to itself.
    for (int64_t flat = 0; flat <= 6; ++flat)
        EXPECT_EQ(keys->TIC_GetOffsetFromInsertionOffset(keys->TIC_GetInsertionOffsetFromOffset(flat)), flat);
}

TEST_F(FormattedTextKeysInputTest, TextRangesOfTwoParagraphs)
{
    setParagraphs({U"ab", U"cd"});
    EXPECT_EQ(keys->Event_TextLength(), 5);
    caretAt(1, 0);
    EXPECT_EQ(keys->Event_SelectedRange(), (TextRange{4, 1}));
    select(0, 1, 1, 1);
    EXPECT_EQ(keys->Event_SelectedRange(), (TextRange{2, 4}));
    EXPECT_EQ(keys->Event_TextForRange(TextRange{1, 3}), QStringLiteral("b\rc"));
    EXPECT_EQ(keys->Event_TextForRange(std::nullopt), QString());
    setParagraphs({U"abc"});
    EXPECT_EQ(keys->Event_TextLength(), 3);
}

TEST_F(FormattedTextKeysInputTest, MarkedTextIsReplacedAndCommitted)
{
    setParagraphs({U"0123456789"});
    caretAt(0, 10);
    manager().clear();
    keys->Event_SetIncompleteText(QStringLiteral("k"), std::nullopt, TextRange{});
    EXPECT_EQ(keys->Event_IncompleteTextRange(), (TextRange{11, 1}));
    keys->Event_SetIncompleteText(QStringLiteral("ka"), std::nullopt, TextRange{});
    EXPECT_EQ(keys->Event_IncompleteTextRange(), (TextRange{11, 2}));
    EXPECT_EQ(text(), U"0123456789ka");
    keys->Event_InsertText(QStringLiteral("\u304B"), std::nullopt);
    EXPECT_EQ(text(), U"0123456789\u304B");
    EXPECT_FALSE(keys->Event_IncompleteTextRange().has_value());
    EXPECT_EQ(history(), std::vector<QString>{QStringLiteral("Typing")});
    manager().undo();
    EXPECT_EQ(text(), U"0123456789");

    // Two characters with no marked text and no range; an empty text keeps a marked range of length 0.
    caretAt(0, 10);
    keys->Event_SetIncompleteText(QStringLiteral("xy"), std::nullopt, TextRange{});
    EXPECT_EQ(keys->Event_IncompleteTextRange(), (TextRange{11, 2}));
    keys->Event_SetIncompleteText(QString(), std::nullopt, TextRange{});
    EXPECT_EQ(keys->Event_IncompleteTextRange(), (TextRange{11, 0}));
    EXPECT_EQ(text(), U"0123456789");
}

TEST_F(FormattedTextKeysInputTest, AnInputMethodCompositionLeavesOneTypingStep)
{
    setParagraphs({U"caf"});
    caretAt(0, 3);
    manager().clear();
    compose(QStringLiteral("\u00B4"));
    EXPECT_EQ(text(), U"caf\u00B4");
    EXPECT_TRUE(keys->TIC_m_incompleteTextRange.has_value());
    compose(QString(), QStringLiteral("\u00E9"));
    EXPECT_EQ(text(), U"caf\u00E9");
    EXPECT_FALSE(keys->TIC_m_incompleteTextRange.has_value());
    EXPECT_EQ(history(), std::vector<QString>{QStringLiteral("Typing")});
    manager().undo();
    EXPECT_EQ(text(), U"caf");
}

TEST_F(FormattedTextKeysInputTest, ACancelledCompositionRemovesTheMarkedTextAndRecordsNothing)
{
    // Recorded marked text left the typing step holding "ni" after it was gone, and Undo then removed "c".
    setParagraphs({U"abcd"});
    caretAt(0, 2);
    manager().clear();
    compose(QStringLiteral("ni"));
    EXPECT_EQ(text(), U"abnicd");
    compose(QString());
    EXPECT_EQ(text(), U"abcd");
    EXPECT_FALSE(keys->TIC_m_incompleteTextRange.has_value());
    EXPECT_TRUE(history().empty());
    manager().undo();
    EXPECT_EQ(text(), U"abcd");
}

TEST_F(FormattedTextKeysInputTest, AWordCommittedAtOnceIsUndoneWhole)
{
    // The typing step records each character, so undo removes all three and not only the first.
    setParagraphs({U"ab"});
    caretAt(0, 1);
    manager().clear();
    compose(QString(), QStringLiteral("\u65E5\u672C\u8A9E"));
    EXPECT_EQ(text(), U"a\u65E5\u672C\u8A9Eb");
    manager().undo();
    EXPECT_EQ(text(), U"ab");
    manager().redo();
    EXPECT_EQ(text(), U"a\u65E5\u672C\u8A9Eb");
}

TEST_F(FormattedTextKeysInputTest, TypingOverASelectionOrARangeRecordsAccordingly)
{
    const QString del = QStringLiteral("Delete");
    const QString typing = QStringLiteral("Typing");

    // Over the selection: "Delete" first, then the typing.
    setParagraphs({U"hello"});
    select(0, 1, 0, 4);
    manager().clear();
    keys->TIC_InsertText(QStringLiteral("x"), std::nullopt);
    EXPECT_EQ(text(), U"hxo");
    EXPECT_EQ(history(), (std::vector<QString>{del, typing}));

    // Over a given range of text typed before this burst: the range goes as a "Delete" step of its own, so
    // that undoing the typing and then the deletion gives the text back (undoing the typing alone used to
    // leave "ho"). The range's Location is one past its first flat offset.
    setParagraphs({U"hello"});
    caretAt(0, 0);
    manager().clear();
    keys->TIC_InsertText(QStringLiteral("YZ"), TextRange{2, 3});
    EXPECT_EQ(text(), U"hYZo");
    EXPECT_EQ(history(), (std::vector<QString>{del, typing}));
    manager().undo();
    EXPECT_EQ(text(), U"ho");
    manager().undo();
    EXPECT_EQ(text(), U"hello");

    // An empty range places the text at its start, also where the document makes no selections.
    setParagraphs({U"hello"});
    caretAt(0, 5);
    keys->setInhibitSelections(true);
    keys->TIC_InsertText(QStringLiteral("X"), TextRange{3, 0});
    EXPECT_EQ(text(), U"heXllo");
    keys->setInhibitSelections(false);

    // Deleting a range removes its characters.
    setParagraphs({U"ab", U"cd"});
    keys->TIC_DeleteText(TextRange{2, 2});
    EXPECT_EQ(text(), U"acd");

    // A read-only control changes and records nothing.
    setParagraphs({U"hello"});
    select(0, 1, 0, 4);
    manager().clear();
    keys->setReadOnly(true);
    keys->TIC_InsertText(QStringLiteral("x"), std::nullopt);
    keys->TIC_InsertText(QStringLiteral("x"), TextRange{1, 1});
    EXPECT_EQ(text(), U"hello");
    EXPECT_TRUE(history().empty());
    EXPECT_TRUE(keys->Event_IsEditable());
}

TEST_F(FormattedTextKeysInputTest, TheCommandTableKnowsItsSelectorsAndWhichScrollToTheCaret)
{
    ASSERT_EQ(kSelectors.size(), 55u);
    std::vector<std::u32string> many(40, U"some words here");
    for (const char* selector : kSelectors) {
        SCOPED_TRACE(selector);
        setParagraphs(many);
        caretAt(5, 4);
        keys->setScrollToCaretFlag(!kNoCaretScroll.count(selector));
        EXPECT_TRUE(keys->callDoCommand(QString::fromLatin1(selector)));
        EXPECT_EQ(keys->scrollToCaretFlag, kNoCaretScroll.count(selector) == 0);
        EXPECT_TRUE(keys->updateFlag);
    }
    EXPECT_TRUE(failures.empty());
}

TEST_F(FormattedTextKeysInputTest, AnUnknownSelectorAnswersFalseAndLeavesTheState)
{
    setParagraphs({U"abc"});
    caretAt(0, 1);
    for (const bool inhibited : {false, true}) {
        keys->setInhibitUpdates(inhibited);
        keys->updateFlag = false;
        keys->setScrollToCaretFlag(false);
        EXPECT_FALSE(keys->callDoCommand(QStringLiteral("transpose:")));
        EXPECT_EQ(keys->inhibitUpdates, inhibited);
        EXPECT_FALSE(keys->updateFlag);
        EXPECT_FALSE(keys->scrollToCaretFlag);
    }
    keys->setInhibitUpdates(false);
}

TEST_F(FormattedTextKeysInputTest, DuringAMousePressEveryCommandAnswersTrueAndChangesNothing)
{
    setParagraphs({U"one two", U"three"});
    caretAt(1, 2);
    keys->inMouseDownEvent = true;
    keys->updateFlag = false;
    for (const char* selector : kSelectors) {
        SCOPED_TRACE(selector);
        EXPECT_TRUE(keys->callDoCommand(QString::fromLatin1(selector)));
    }
    keys->TIC_InsertText(QStringLiteral("x"), std::nullopt);
    keys->TIC_DeleteBackward();
    EXPECT_EQ(text(), U"one two\rthree");
    EXPECT_EQ(caret(), Place(1, 2));
    EXPECT_FALSE(doc().isSelected());
    EXPECT_FALSE(keys->updateFlag);
    keys->inMouseDownEvent = false;
}

TEST_F(FormattedTextKeysInputTest, InsertTabTypesATabWhenAutoCompleteIsOff)
{
    setParagraphs({U"ab"});
    caretAt(0, 1);
    EXPECT_TRUE(keys->callDoCommand(QStringLiteral("insertTab:")));
    EXPECT_EQ(text(), U"a\tb");
    EXPECT_EQ(caret(), Place(0, 2));

    // With auto-complete on, Tab goes to auto-complete and inserts nothing itself, by both ways in.
    keys->takeAutoCompleteKey = true;
    keys->setAutoComplete(true);
    EXPECT_TRUE(keys->callDoCommand(QStringLiteral("insertTabIgnoringFieldEditor:")));
    EXPECT_TRUE(keys->callKeyDown(QStringLiteral("\t")));
    EXPECT_TRUE(press(Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t")));
    EXPECT_EQ(keys->autoCompleteKeys, 3);
    EXPECT_EQ(text(), U"a\tb");
    keys->setAutoComplete(false);
}

TEST_F(FormattedTextKeysInputTest, OnlyTheLeftWordSelectionRaisesSelectionChangedFromTheTable)
{
    // Both select one word by the same document operation; only the left one is followed by the table's
    // own notification. The handlers read Shift and Option from the keyboard.
    setParagraphs({U"one two three"});
    hold(true, true, false);
    caretAt(0, 7);
    int before = keys->selectionChanged;
    keys->callDoCommand(QStringLiteral("moveWordLeftAndModifySelection:"));
    const int left = keys->selectionChanged - before;
    EXPECT_EQ(selection(), (std::vector<int64_t>{0, 4, 0, 7}));

    caretAt(0, 7);
    before = keys->selectionChanged;
    keys->callDoCommand(QStringLiteral("moveWordRightAndModifySelection:"));
    const int right = keys->selectionChanged - before;
    EXPECT_EQ(selection(), (std::vector<int64_t>{0, 7, 0, 13}));
    EXPECT_EQ(left, right + 1);
}

TEST_F(FormattedTextKeysInputTest, AHostThatTakesASelectorKeepsItFromTheTable)
{
    setParagraphs({U"abc"});
    caretAt(0, 1);
    keys->hostTakes = QStringLiteral("moveRight:");
    EXPECT_TRUE(keys->Event_DoCommand(QStringLiteral("moveRight:")));
    EXPECT_EQ(caret(), Place(0, 1));
    // callDoCommand does not ask the host.
    EXPECT_TRUE(keys->callDoCommand(QStringLiteral("moveRight:")));
    EXPECT_EQ(caret(), Place(0, 2));
}

TEST_F(FormattedTextKeysInputTest, QueriesAboutFontsBaselinesAndPoints)
{
    setParagraphs({U"abc", U"def"});
    EXPECT_EQ(keys->Event_FontNameAtLocation(1), QStringLiteral("Arial"));
    EXPECT_EQ(keys->Event_FontSizeAtLocation(1), 12);
    EXPECT_GE(keys->Event_BaselineAtIndex(5), 0);
    EXPECT_EQ(keys->Event_CharacterAtPoint(-100000, -100000), -1);
    std::optional<TextRange> none;
    EXPECT_FALSE(keys->Event_RectForRange(none).has_value());

    // A range past its line's end comes back shortened to it; the rectangle has width 0.
    std::optional<TextRange> range = TextRange{1, 50};
    const std::optional<QRect> rect = keys->Event_RectForRange(range);
    ASSERT_TRUE(rect.has_value());
    EXPECT_EQ(range->Length, 2);
    EXPECT_EQ(rect->width(), 0);
    EXPECT_GT(rect->height(), 0);
    EXPECT_TRUE(keys->inputMethodQuery(Qt::ImEnabled).toBool());
    EXPECT_EQ(keys->inputMethodQuery(Qt::ImSurroundingText).toString(), QStringLiteral("abc"));
    EXPECT_TRUE(keys->inputMethodQuery(Qt::ImCursorRectangle).toRect().isValid());
}

TEST_F(FormattedTextKeysInputTest, MarkedTextThatDoesNotGoInLeavesNoMarkedRange)
{
    // Without the guard the marked range covered "j" and the commit replaced it.
    setParagraphs({U"abcdefghij"});
    caretAt(0, 10);
    keys->inMouseDownEvent = true;
    keys->Event_SetIncompleteText(QStringLiteral("k"), std::nullopt, TextRange{});
    EXPECT_FALSE(keys->Event_IncompleteTextRange().has_value());
    keys->inMouseDownEvent = false;
    keys->Event_InsertText(QStringLiteral("x"), std::nullopt);
    EXPECT_EQ(text(), U"abcdefghijx");

    keys->setReadOnly(true);
    keys->Event_SetIncompleteText(QStringLiteral("k"), std::nullopt, TextRange{});
    EXPECT_FALSE(keys->Event_IncompleteTextRange().has_value());
    keys->setReadOnly(false);
    keys->Event_InsertText(QStringLiteral("y"), std::nullopt);
    EXPECT_EQ(text(), U"abcdefghijxy");
}

TEST_F(FormattedTextKeysInputTest, InputMethodPositionsAndRangesCountUtf16Units)
{
    // "a😀b" with the caret at the end: Qt counts four units.
    setParagraphs({U"a\U0001F600b"});
    caretAt(0, 3);
    EXPECT_EQ(keys->inputMethodQuery(Qt::ImCursorPosition).toInt(), 4);
    EXPECT_EQ(keys->inputMethodQuery(Qt::ImAnchorPosition).toInt(), 4);
    EXPECT_EQ(keys->inputMethodQuery(Qt::ImSurroundingText).toString(), QString::fromUcs4(U"a\U0001F600b"));
    select(0, 1, 0, 3);
    const int cursor = keys->inputMethodQuery(Qt::ImCursorPosition).toInt();
    const int anchor = keys->inputMethodQuery(Qt::ImAnchorPosition).toInt();
    EXPECT_EQ(std::min(cursor, anchor), 1);
    EXPECT_EQ(std::max(cursor, anchor), 4);

    // Corrections with characters outside the Basic Multilingual Plane before, inside and after the
    // replaced range.
    struct Case {
        std::u32string text;
        int64_t caret; // in code points
        int start;     // in UTF-16 units from the caret
        int length;
        std::u32string expected;
    } cases[] = {
        {U"a\U0001F600b", 3, -3, 3, U"aB"},                              // inside: "😀b" goes, "a" stays
        {U"\U0001F600ab", 3, -1, 1, U"\U0001F600aB"},                    // before
        {U"ab\U0001F600", 1, 0, 1, U"aB\U0001F600"},                     // after
        {U"\U0001F600a\U0001F600b\U0001F600", 5, -3, 3, U"\U0001F600a\U0001F600B"}, // all three
        {U"\U0001F600a\U0001F600b\U0001F600", 2, 0, 2, U"\U0001F600aBb\U0001F600"},  // just the one
    };
    for (const Case& c : cases) {
        setParagraphs({c.text});
        caretAt(0, c.caret);
        QInputMethodEvent event(QString(), {});
        event.setCommitString(QStringLiteral("B"), c.start, c.length);
        QApplication::sendEvent(keys, &event);
        EXPECT_EQ(text(), c.expected) << QString::fromUcs4(c.text.data(), qsizetype(c.text.size())).toStdString();
        const std::u32string expected = c.expected;
        const int64_t bEnd = int64_t(expected.find(U'B')) + 1;
        EXPECT_EQ(caret(), Place(0, bEnd));
    }
}
