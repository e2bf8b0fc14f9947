// Tests of key presses turned into binding codes.
#include "KeyCode.h"

#include <QKeyEvent>

#include <gtest/gtest.h>

TEST(KeyCode, SpecialKeysAndTypedCharacters)
{
    struct Case {
        int key;
        Qt::KeyboardModifiers mods;
        QString text;
        std::optional<int64_t> code;
    };
    const Case cases[] = {
        {Qt::Key_Escape, Qt::NoModifier, "\x1b", 27},  {Qt::Key_Return, Qt::NoModifier, "\r", 13},
        {Qt::Key_Enter, Qt::KeypadModifier, "\r", 3},  {Qt::Key_Home, Qt::NoModifier, "", 1},
        {Qt::Key_End, Qt::NoModifier, "", 4},          {Qt::Key_Backspace, Qt::NoModifier, "\b", 8},
        {Qt::Key_Tab, Qt::NoModifier, "\t", 9},        {Qt::Key_Left, Qt::NoModifier, "", 28},
        {Qt::Key_Right, Qt::NoModifier, "", 29},       {Qt::Key_Up, Qt::NoModifier, "", 30},
        {Qt::Key_Down, Qt::NoModifier, "", 31},        {Qt::Key_Space, Qt::NoModifier, " ", 32},
        {Qt::Key_Delete, Qt::NoModifier, "", 127},     {Qt::Key_A, Qt::NoModifier, "a", 97},
        {Qt::Key_A, Qt::ShiftModifier, "A", 65},       {Qt::Key_BracketLeft, Qt::NoModifier, "[", 91},
        // A modifier alone or a key that types nothing gives no code.
        {Qt::Key_Shift, Qt::ShiftModifier, "", std::nullopt}, {Qt::Key_F1, Qt::NoModifier, "", std::nullopt},
        // A code point beyond the first plane counts whole.
        {Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8("😀"), 0x1F600},
    };
    for (const Case& c : cases) {
        QKeyEvent e(QEvent::KeyPress, c.key, c.mods, c.text);
        EXPECT_EQ(KeyCode::fromKeyEvent(e), c.code) << c.key;
    }
}
