// Tests of the key table: desktop key presses become the text system's selectors with the modifiers the
// handlers are to read.
#include "FTKeyBindings.h"

#include <QKeyEvent>
#include <gtest/gtest.h>

TEST(FTKeyBindingsTest, DesktopKeysBecomeSelectorsWithTheModifiersTheHandlersRead)
{
    // key and modifiers are what lookup receives; the remaining fields are the expected selector,
    // the three modifier flags in the command state, and the key codes expected in keysDown.
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        const char* selector;
        bool shift, option, command;
        std::vector<int64_t> down;
    };
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    // In this table Ctrl gives the option flag on the arrows, Backspace and Delete. On Home and
    // End the command flag is set, except with Ctrl+Shift. Only the arrows, PageDown and keypad
    // Enter list a key code as held down.
    const std::vector<Case> cases = {
        {Qt::Key_Left, none, "moveLeft:", false, false, false, {Keyboard::kLeftArrow}},
        {Qt::Key_Left, ctrl, "moveWordLeft:", false, true, false, {Keyboard::kLeftArrow}},
        {Qt::Key_Left, ctrlShift, "moveWordLeftAndModifySelection:", true, true, false, {Keyboard::kLeftArrow}},
        {Qt::Key_Right, shift, "moveRightAndModifySelection:", true, false, false, {Keyboard::kRightArrow}},
        {Qt::Key_Right, ctrlShift, "moveWordRightAndModifySelection:", true, true, false, {Keyboard::kRightArrow}},
        {Qt::Key_Up, ctrl, "moveBackward:", false, true, false, {Keyboard::kUpArrow}},
        {Qt::Key_Down, ctrlShift, "moveDownAndModifySelection:", true, true, false, {Keyboard::kDownArrow}},
        // Home and End: the line; with Ctrl the document.
        {Qt::Key_Home, none, "moveToLeftEndOfLine:", false, false, true, {}},
        {Qt::Key_Home, shift, "moveToLeftEndOfLineAndModifySelection:", true, false, true, {}},
        {Qt::Key_Home, ctrl, "moveToBeginningOfDocument:", false, false, true, {}},
        {Qt::Key_Home, ctrlShift, "moveToBeginningOfDocumentAndModifySelection:", true, false, false, {}},
        {Qt::Key_End, none, "moveToRightEndOfLine:", false, false, true, {}},
        {Qt::Key_End, ctrl, "moveToEndOfDocument:", false, false, true, {}},
        {Qt::Key_End, ctrlShift, "moveToEndOfDocumentAndModifySelection:", true, false, false, {}},
        {Qt::Key_PageDown, none, "pageDown:", false, false, false, {Keyboard::kPageDown}},
        {Qt::Key_Backspace, ctrl, "deleteWordBackward:", false, true, false, {}},
        {Qt::Key_Delete, none, "deleteForward:", false, false, false, {}},
        {Qt::Key_Delete, ctrl, "deleteWordForward:", false, true, false, {}},
        {Qt::Key_Return, none, "insertNewline:", false, false, false, {}},
        // The keypad flag does not count; keypad Enter is held down for the key dispatch to see.
        {Qt::Key_Enter, Qt::KeypadModifier, "insertNewline:", false, false, false, {Keyboard::kKeypadEnter}},
        {Qt::Key_Left, Qt::KeypadModifier, "moveLeft:", false, false, false, {Keyboard::kLeftArrow}},
        {Qt::Key_Tab, none, "insertTab:", false, false, false, {}},
        {Qt::Key_Escape, none, "cancelOperation:", false, false, false, {}},
    };
    // SCOPED_TRACE labels a failure with its selector. ASSERT stops the case at an unbound key,
    // before the empty optional would be dereferenced.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selector);
        const std::optional<FTKeyCommand> command = FTKeyBindings::lookup(c.key, c.modifiers);
        ASSERT_TRUE(command.has_value());
        EXPECT_EQ(command->selector, QString::fromLatin1(c.selector));
        EXPECT_EQ(command->state.shift, c.shift);
        EXPECT_EQ(command->state.option, c.option);
        EXPECT_EQ(command->state.command, c.command);
        EXPECT_EQ(command->state.keysDown, c.down);
    }
}

TEST(FTKeyBindingsTest, UnboundPressesAreLeftAlone)
{
    // Letters, menu shortcuts, Alt combinations and Shift+Tab (focus back) are not commands.
    EXPECT_FALSE(FTKeyBindings::lookup(Qt::Key_A, Qt::NoModifier));
    // Ctrl+Z gets no command, so the press is left for the menu shortcut.
    EXPECT_FALSE(FTKeyBindings::lookup(Qt::Key_Z, Qt::ControlModifier));
    EXPECT_FALSE(FTKeyBindings::lookup(Qt::Key_Left, Qt::AltModifier));
    // Shift+Tab reaches lookup as Key_Backtab, and it is unbound like Ctrl+Tab.
    EXPECT_FALSE(FTKeyBindings::lookup(Qt::Key_Backtab, Qt::ShiftModifier));
    EXPECT_FALSE(FTKeyBindings::lookup(Qt::Key_Tab, Qt::ControlModifier));

    // The QKeyEvent overload must agree with the key-and-modifier overload; here Ctrl+Right gives
    // moveWordRight:.
    const QKeyEvent event(QEvent::KeyPress, Qt::Key_Right, Qt::ControlModifier);
    ASSERT_TRUE(FTKeyBindings::lookup(event));
    EXPECT_EQ(FTKeyBindings::lookup(event)->selector, QStringLiteral("moveWordRight:"));
}
