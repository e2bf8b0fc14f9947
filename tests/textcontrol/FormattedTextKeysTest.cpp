// Tests of the key dispatch, the key filter and the deleting keys, through callKeyDown and through Qt key
// events.
#include "KeysFixture.h"

#include "FTParagraph.h"
#include "Picture.h"

class FormattedTextKeysTest : public KeysFixture {};

// Each case starts from "ab" with the caret at its end, holds a keyboard state and compares
// callKeyDown's answer and the text. Keypad Enter held turns any key into a Return, even control
// character 1, which the filter would otherwise drop. With Command held, a letter or Return
// answers false and leaves the text for the menus. Backspace still deletes under Command, and a
// held arrow key moves instead of typing, so "ab" stays.
TEST_F(FormattedTextKeysTest, KeyDispatchTypesFiltersAndLeavesCommandCombinations)
{
    struct Case {
        const char* name;
        QString key;
        Keyboard::State keyboard;
        bool handled;
        std::u32string after;
    };
    const Keyboard::State none;
    // Only the third flag is set, the one the caret tests hold for Command, and no key is held.
    const Keyboard::State command{false, false, true, {}};
    const std::vector<Case> cases = {
        {"space", QStringLiteral(" "), none, true, U"ab "},
        {"letter", QStringLiteral("x"), none, true, U"abx"},
        {"tilde", QStringLiteral("~"), none, true, U"ab~"},
        {"tab", QStringLiteral("\t"), none, true, U"ab\t"},
        {"return", QStringLiteral("\r"), none, true, U"ab\r"},
        {"line feed dropped", QStringLiteral("\n"), none, true, U"ab"},
        {"control A dropped", QString(QChar(1)), none, true, U"ab"},
        {"code 31 dropped", QString(QChar(31)), none, true, U"ab"},
        {"accented letter", QString(QChar(0xE9)), none, true, U"ab\u00E9"},
        {"accented letter with F5 held", QString(QChar(0xE9)), Keyboard::State{false, false, false, {Keyboard::kF5}},
         true, U"ab"},
        {"keypad Enter makes any key a Return", QStringLiteral("x"),
         Keyboard::State{false, false, false, {Keyboard::kKeypadEnter}}, true, U"ab\r"},
        {"keypad Enter is not filtered", QString(QChar(1)),
         Keyboard::State{false, false, false, {Keyboard::kKeypadEnter}}, true, U"ab\r"},
        {"Command with a letter is the menus'", QStringLiteral("x"), command, false, U"ab"},
        {"Command with Return is the menus'", QStringLiteral("\r"), command, false, U"ab"},
        {"Command with Backspace deletes", QString(QChar(8)), command, true, U"a"},
        {"Command with an arrow key moves", QStringLiteral("x"),
         Keyboard::State{false, false, true, {Keyboard::kLeftArrow}}, true, U"ab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setParagraphs({U"ab"});
        caretAt(0, 2);
        const bool inhibitBefore = keys->inhibitUpdates;
        // The held state applies to the callKeyDown below; the scope object ends with each
        // iteration.
        Keyboard::Scope keyboard(c.keyboard);
        EXPECT_EQ(keys->callKeyDown(c.key), c.handled);
        EXPECT_EQ(text(), c.after);
        // The inhibition is the same afterwards, whatever the key did.
        EXPECT_EQ(keys->inhibitUpdates, inhibitBefore);
    }
}

// press sends a Qt key press and returns whether the control accepted it. Typed text goes in,
// including the capital from Shift. Ctrl+B, Alt+X and F5 are not accepted and leave "ab"
// untouched, so application shortcuts can still take them.
TEST_F(FormattedTextKeysTest, DesktopKeyPressesTypeOrAreLeftToShortcuts)
{
    struct Case {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
        QString typed;
        bool accepted;
        std::u32string after;
    };
    const std::vector<Case> cases = {
        {"letter", Qt::Key_X, Qt::NoModifier, QStringLiteral("x"), true, U"abx"},
        {"capital", Qt::Key_X, Qt::ShiftModifier, QStringLiteral("X"), true, U"abX"},
        {"Return", Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), true, U"ab\r"},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, QStringLiteral("\r"), true, U"ab\r"},
        {"Tab", Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"), true, U"ab\t"},
        {"Backspace", Qt::Key_Backspace, Qt::NoModifier, QString(QChar(8)), true, U"a"},
        {"Ctrl+B", Qt::Key_B, Qt::ControlModifier, QString(QChar(2)), false, U"ab"},
        {"Alt+X", Qt::Key_X, Qt::AltModifier, QStringLiteral("x"), false, U"ab"},
        {"F5", Qt::Key_F5, Qt::NoModifier, QString(), false, U"ab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setParagraphs({U"ab"});
        caretAt(0, 2);
        EXPECT_EQ(press(c.key, c.modifiers, c.typed), c.accepted);
        EXPECT_EQ(text(), c.after);
    }
}

// While a mouse press is in progress, typing, Backspace and a Qt Left press are all reported as
// handled, yet the text, the caret at offset 1 and the update inhibition stay as they were.
TEST_F(FormattedTextKeysTest, KeysDuringAMousePressAreSwallowed)
{
    setParagraphs({U"ab"});
    caretAt(0, 1);
    keys->inMouseDownEvent = true;
    const bool inhibitBefore = keys->inhibitUpdates;
    EXPECT_TRUE(keys->callKeyDown(QStringLiteral("x")));
    EXPECT_TRUE(keys->callKeyDown(QString(QChar(8))));
    EXPECT_TRUE(press(Qt::Key_Left));
    EXPECT_EQ(text(), U"ab");
    EXPECT_EQ(caret(), (std::pair<int64_t, int64_t>(0, 1)));
    EXPECT_EQ(keys->inhibitUpdates, inhibitBefore);
    keys->inMouseDownEvent = false;
}

TEST_F(FormattedTextKeysTest, TypingOverASelectionRecordsTheDeleteThenTheTyping)
{
    // Given "hello" with "ell" selected, typing x replaces it: a "Delete" step, then the typing step.
    setParagraphs({U"hello"});
    select(0, 1, 0, 4);
    // Emptying the undo history first makes history() list only the steps this key records.
    manager().clear();
    keys->callKeyDown(QStringLiteral("x"));
    EXPECT_EQ(text(), U"hxo");
    EXPECT_EQ(history(), (std::vector<QString>{QStringLiteral("Delete"), QStringLiteral("Typing")}));

    // One undo removes the typed key, the second brings the selection's text back.
    manager().undo();
    EXPECT_EQ(text(), U"ho");
    manager().undo();
    EXPECT_EQ(text(), U"hello");
}

// The host sees the key as typed ("x" in keyPresses), but the text receives the host's
// replacement, so "ab" becomes "abyz".
TEST_F(FormattedTextKeysTest, TheHostMayReplaceATypedKey)
{
    setParagraphs({U"ab"});
    caretAt(0, 2);
    keys->replaceKeyWith = QStringLiteral("yz");
    keys->callKeyDown(QStringLiteral("x"));
    EXPECT_EQ(keys->keyPresses, std::vector<QString>{QStringLiteral("x")});
    EXPECT_EQ(text(), U"abyz");
}

// In a read-only control, typed keys, Backspace (8), forward Delete (127) and TIC_InsertText are
// still answered as handled. None of them changes the text, records an undo step or raises
// textChanged. Moving is still allowed: Right takes the caret from offset 1 to 2.
TEST_F(FormattedTextKeysTest, AReadOnlyControlTypesAndDeletesNothingButStillMoves)
{
    setParagraphs({U"abc"});
    caretAt(0, 1);
    manager().clear();
    keys->setReadOnly(true);
    const int changes = keys->textChanged;
    EXPECT_TRUE(keys->callKeyDown(QStringLiteral("x")));
    EXPECT_TRUE(keys->callKeyDown(QString(QChar(8))));
    EXPECT_TRUE(keys->callKeyDown(QString(QChar(127))));
    keys->TIC_InsertText(QStringLiteral("y"), std::nullopt);
    EXPECT_EQ(text(), U"abc");
    EXPECT_TRUE(history().empty());
    EXPECT_EQ(keys->textChanged, changes);
    EXPECT_TRUE(press(Qt::Key_Right));
    EXPECT_EQ(caret(), (std::pair<int64_t, int64_t>(0, 2)));
}

// At the document's start Backspace, and at its end forward Delete, have nothing to remove and
// record nothing. Undo then has nothing to do and the text still matches the saved copy.
TEST_F(FormattedTextKeysTest, BackspaceAndForwardDeleteRecordWhatTheyRemove)
{
    struct Case {
        const char* name;
        std::vector<std::u32string> paragraphs;
        int64_t paragraph, offset;
        bool forward;
        std::u32string after;
        std::vector<QString> recorded;
    };
    const QString backspace = QStringLiteral("Backspace");
    const QString forwardDelete = QStringLiteral("Forward Delete");
    const std::vector<Case> cases = {
        {"backspace in a word", {U"abc"}, 0, 2, false, U"ac", {backspace}},
        {"backspace at a paragraph's start joins", {U"ab", U"cd"}, 1, 0, false, U"abcd", {backspace}},
        {"backspace at the document's start", {U"ab"}, 0, 0, false, U"ab", {}},
        {"delete in a word", {U"abc"}, 0, 1, true, U"ac", {forwardDelete}},
        {"delete at a paragraph's end joins", {U"ab", U"cd"}, 0, 2, true, U"abcd", {forwardDelete}},
        // Recording the last character here would make Undo insert a copy of it.
        {"delete at the document's end", {U"ab", U"cd"}, 1, 2, true, U"ab\rcd", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setParagraphs(c.paragraphs);
        caretAt(c.paragraph, c.offset);
        manager().clear();
        const std::u32string before = text();
        const int changes = keys->textChanged;
        // 127 is forward Delete and 8 is Backspace.
        keys->callKeyDown(QString(QChar(c.forward ? 127 : 8)));
        EXPECT_EQ(text(), c.after);
        EXPECT_EQ(history(), c.recorded);
        // TextChanged comes even when nothing could be deleted.
        EXPECT_GT(keys->textChanged, changes);
        // Undo must restore the text exactly, whether one step was recorded or none.
        manager().undo();
        EXPECT_EQ(text(), before);
    }
}

// Removing every character with forward Delete leaves an empty document with no typing style
// bound, and the step is recorded as "Delete".
TEST_F(FormattedTextKeysTest, DeletingTheWholeDocumentClearsTheTypingStyle)
{
    setParagraphs({U"abc"});
    select(0, 0, 0, 3);
    keys->callKeyDown(QString(QChar(127)));
    EXPECT_EQ(text(), U"");
    EXPECT_EQ(keys->styleBinding, nullptr);
    EXPECT_EQ(history().back(), QStringLiteral("Delete"));
}

// Word deletion removes up to the next divider and crosses paragraph ends. From offset 6 of "hello
// world", backward removes "hello " and leaves "world". Forward from the same place removes
// "world", the paragraph end and "next,", leaving "hello " plus " more". Backward steps are
// recorded as "Delete" and forward ones as "Forward Delete", and one undo restores each.
TEST_F(FormattedTextKeysTest, WordDeletionWalksToTheNextDivider)
{
    struct Case {
        const char* name;
        std::vector<std::u32string> paragraphs;
        int64_t offset;
        bool forward;
        std::u32string after;
        QString recorded;
    };
    const QString del = QStringLiteral("Delete");
    const QString forwardDelete = QStringLiteral("Forward Delete");
    const std::vector<Case> cases = {
        {"backward after the space", {U"hello world"}, 6, false, U"world", del},
        {"backward at the end", {U"hello world"}, 11, false, U"hello ", del},
        {"backward over a divider", {U"a b"}, 3, false, U"", del},
        {"forward after the word", {U"hello world"}, 5, true, U"helloworld", forwardDelete},
        {"forward into the next paragraph", {U"hello world", U"next, more"}, 6, true, U"hello  more",
         forwardDelete},
        {"backward into the previous paragraph", {U"one two", U"three"}, 0, false, U"one three", del},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setParagraphs(c.paragraphs);
        // Only the case with this name starts in the second paragraph; its caret at offset 0 makes
        // the backward deletion reach into "one two".
        caretAt(c.name == std::string("backward into the previous paragraph") ? 1 : 0, c.offset);
        manager().clear();
        const std::u32string before = text();
        keys->handleOptionDeleteWord(c.forward);
        EXPECT_EQ(text(), c.after);
        ASSERT_FALSE(history().empty());
        EXPECT_EQ(history().back(), c.recorded);
        manager().undo();
        EXPECT_EQ(text(), before);
    }
}

// Ctrl+Backspace at offset 6 removes "hello ", which leaves the caret at 0. Ctrl+Delete there then
// removes "world", emptying the paragraph.
TEST_F(FormattedTextKeysTest, CtrlBackspaceAndCtrlDeleteDeleteWords)
{
    setParagraphs({U"hello world"});
    caretAt(0, 6);
    EXPECT_TRUE(press(Qt::Key_Backspace, Qt::ControlModifier));
    EXPECT_EQ(text(), U"world");
    EXPECT_TRUE(press(Qt::Key_Delete, Qt::ControlModifier));
    EXPECT_EQ(text(), U"");
    // Without Ctrl a single character goes.
    setParagraphs({U"hello world"});
    caretAt(0, 6);
    EXPECT_TRUE(press(Qt::Key_Backspace));
    EXPECT_EQ(text(), U"helloworld");
}

// filterKeys answers true for characters it drops. These are codes 0 to 31 except Tab (9) and
// Return (13): 10 is dropped, 9 is kept, and 127 and everything up to 200 are kept.
TEST_F(FormattedTextKeysTest, TheFilterDropsControlCharactersOnly)
{
    for (int c = 0; c <= 200; ++c) {
        SCOPED_TRACE(c);
        const bool dropped = c <= 31 && c != 9 && c != 13;
        EXPECT_EQ(keys->filterKeys(QString(QChar(c))), dropped);
    }
    // Above 127 a character is dropped while a function key is held.
    for (const int64_t code : {Keyboard::kF1, Keyboard::kF16, Keyboard::kHelp, Keyboard::kKeypadClear}) {
        Keyboard::Scope held(Keyboard::State{false, false, false, {code}});
        EXPECT_TRUE(keys->filterKeys(QString(QChar(0xE9))));
        EXPECT_FALSE(keys->filterKeys(QStringLiteral("a")));
    }
}

// With a picture at offset 1 in resize mode, a letter deletes the picture and types in its place,
// recording "Delete" then "Typing" and giving "axb". Backspace and forward Delete both record only
// "Delete" and give "ab". Every key leaves resize mode.
TEST_F(FormattedTextKeysTest, KeysReplaceOrDeleteAPictureInResizeMode)
{
    struct Case {
        const char* name;
        QString key;
        std::u32string after;
        std::vector<QString> recorded;
    };
    const QString del = QStringLiteral("Delete");
    const std::vector<Case> cases = {
        {"a letter replaces it", QStringLiteral("x"), U"axb", {del, QStringLiteral("Typing")}},
        {"Backspace deletes it", QString(QChar(8)), U"ab", {del}},
        {"forward Delete deletes it", QString(QChar(127)), U"ab", {del}},
    };
    keys->setAllowPictures(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setParagraphs({U"ab"});
        caretAt(0, 1);
        Picture picture(20, 10);
        doc().insertPicture(&picture);
        // The document is composed before resize mode is set on the picture's offset.
        doc().compose();
        doc().setResizePictureAtOffset(doc().newInsertionOffset(0, 1));
        ASSERT_TRUE(doc().isInResizeMode());
        manager().clear();
        keys->callKeyDown(c.key);
        EXPECT_EQ(text(), c.after);
        EXPECT_FALSE(doc().isInResizeMode());
        EXPECT_EQ(history(), c.recorded);
    }
}

// A ShortcutOverride event that comes back accepted means the control claims the key ahead of
// shortcuts. Delete, Ctrl+Left and a plain letter are claimed, while Ctrl+Z and F5 are left for
// shortcuts.
TEST_F(FormattedTextKeysTest, EditingKeysAreClaimedBeforeShortcuts)
{
    const auto claimed = [this](int key, Qt::KeyboardModifiers modifiers, const QString& typed) {
        QKeyEvent event(QEvent::ShortcutOverride, key, modifiers, typed);
        // Starting unaccepted means a true result can only come from the control's own handling.
        event.setAccepted(false);
        QApplication::sendEvent(keys, &event);
        return event.isAccepted();
    };
    EXPECT_TRUE(claimed(Qt::Key_Delete, Qt::NoModifier, QString(QChar(127))));
    EXPECT_TRUE(claimed(Qt::Key_Left, Qt::ControlModifier, QString()));
    EXPECT_TRUE(claimed(Qt::Key_A, Qt::NoModifier, QStringLiteral("a")));
    EXPECT_FALSE(claimed(Qt::Key_Z, Qt::ControlModifier, QString(QChar(26))));
    EXPECT_FALSE(claimed(Qt::Key_F5, Qt::NoModifier, QString()));
}

// After Event_Close, Qt key presses are no longer accepted and an input-method event passes
// without effect or exception. Direct calls into the key and text-input methods throw
// NilObjectException instead, and no failure is reported.
TEST_F(FormattedTextKeysTest, AClosedControlIgnoresKeyEventsAndRefusesCalls)
{
    keys->Event_Close();
    EXPECT_FALSE(press(Qt::Key_A, Qt::NoModifier, QStringLiteral("a")));
    EXPECT_FALSE(press(Qt::Key_Left));
    compose(QStringLiteral("x"));
    EXPECT_THROW(keys->callKeyDown(QStringLiteral("a")), NilObjectException);
    EXPECT_THROW(keys->callDoCommand(QStringLiteral("moveLeft:")), NilObjectException);
    EXPECT_THROW(keys->TIC_InsertText(QStringLiteral("a"), std::nullopt), NilObjectException);
    EXPECT_THROW(keys->TIC_GetInsertionOffsetFromOffset(0), NilObjectException);
    EXPECT_TRUE(failures.empty());
}
