// The prompter's key and mouse bindings.
#include "mKeys.h"

#include "KeyCode.h"
#include "mPreferences.h"

#include <mutex>

// Preference word of each action, indexed by action number; this table and the two default tables
// run in the same order and each holds kActionCount entries once InitKeys has run.
std::vector<QString> mKeys::m_arsKey;
std::vector<int64_t> mKeys::m_ariDefault;
std::vector<int64_t> mKeys::m_ariMouseDefault;

void mKeys::InitKeys()
{
    // Built once, by the first caller on the main thread; never changed afterwards.
    static std::once_flag once;
    // Every accessor below calls InitKeys before indexing, so none of the three tables is ever
    // read while still empty.
    std::call_once(once, [] {
        m_arsKey = {"Exit",     "Pause",            "Forward",      "Back",        "Reverse",   "PreviousLine",
                    "NextLine", "PreviousCuePoint", "NextCuePoint", "JumpToStart", "JumpToEnd", "ShowHideCue"};
        // Default key codes in the order of the words; ShowHideCue's -1 means it has no default
        // key, which GetKeyName shows as "[None]".
        m_ariDefault = {27, 32, 31, 30, 8, 91, 93, 28, 29, 44, 46, -1};
        using M = enMouse;
        // Only the first five actions have a default mouse input; the zeros that follow are
        // enMouse::None.
        m_ariMouseDefault = {int64_t(M::None), int64_t(M::Click), int64_t(M::WheelDown), int64_t(M::WheelUp),
                             int64_t(M::ContextualClick), 0, 0, 0, 0, 0, 0, 0};
    });
}

QString mKeys::KeyWord(int64_t action)
{
    InitKeys();
    // validAction runs before the size_t cast, so a negative action never wraps to a huge index.
    return validAction(action) ? m_arsKey[size_t(action)] : QString();
}

int64_t mKeys::DefaultKeyCode(int64_t action)
{
    InitKeys();
    return validAction(action) ? m_ariDefault[size_t(action)] : -1;
}

mKeys::enMouse mKeys::DefaultMouseCode(int64_t action)
{
    InitKeys();
    return validAction(action) ? enMouse(m_ariMouseDefault[size_t(action)]) : enMouse::None;
}

int64_t mKeys::GetKeyCode(int64_t action)
{
    InitKeys();
    if (!validAction(action))
        return -1;
    // The default is handed to mPreferences so that an action with nothing stored still answers
    // its default code.
    return mPreferences::KeyCode(m_arsKey[size_t(action)], m_ariDefault[size_t(action)]);
}

mKeys::enMouse mKeys::GetMouseCode(int64_t action)
{
    InitKeys();
    if (!validAction(action))
        return enMouse::None;
    return enMouse(mPreferences::MouseCode(m_arsKey[size_t(action)], m_ariMouseDefault[size_t(action)]));
}

void mKeys::SetKeyCode(int64_t action, int64_t code)
{
    InitKeys();
    if (!validAction(action))
        return;
    mPreferences::setKeyCode(m_arsKey[size_t(action)], code);
    // One key answers one action: compare effective values, so a default held by nothing stored is taken
    // away too.
    for (int64_t i = 0; i < kActionCount; ++i) {
        // Example: binding 32 to Exit stores -1 for Pause even when Pause only held 32 as its
        // unstored default.
        if (i != action && GetKeyCode(i) == code)
            mPreferences::setKeyCode(m_arsKey[size_t(i)], -1);
    }
}

void mKeys::SetMouseCode(int64_t action, enMouse code)
{
    InitKeys();
    if (!validAction(action))
        return;
    mPreferences::setMouseCode(m_arsKey[size_t(action)], int64_t(code));
    // Any number of actions may have no mouse input, so binding None clears nothing else.
    if (code == enMouse::None)
        return;
    for (int64_t i = 0; i < kActionCount; ++i) {
        if (i != action && GetMouseCode(i) == code)
            mPreferences::setMouseCode(m_arsKey[size_t(i)], int64_t(enMouse::None));
    }
}

void mKeys::RestoreDefaults()
{
    InitKeys();
    for (int64_t i = 0; i < kActionCount; ++i) {
        // The key defaults are all distinct, and so are the mouse defaults other than None, so
        // after the loop every action holds its own default; e.g. a Pause bound to 27 loses it
        // when Exit is restored, then gets 32 back.
        SetKeyCode(i, m_ariDefault[size_t(i)]);
        SetMouseCode(i, enMouse(m_ariMouseDefault[size_t(i)]));
    }
}

QString mKeys::GetKeyName(int64_t code)
{
    if (code < 0)
        return QStringLiteral("[None]");
    // Codes below 33 and 127 have no printable character, so they are named instead of being
    // shown.
    if (code < 33 || code == 127) {
        switch (code) {
        case 1: return QStringLiteral("Home");
        case 3: return QStringLiteral("Enter");
        case 4: return QStringLiteral("End");
        case 8: return QStringLiteral("Backspace");
        case 9: return QStringLiteral("Tab");
        case 13: return QStringLiteral("Return");
        case 27: return QStringLiteral("Esc");
        case 28: return QStringLiteral("Left");
        case 29: return QStringLiteral("Right");
        case 30: return QStringLiteral("Up");
        case 31: return QStringLiteral("Down");
        case 32: return QStringLiteral("Space");
        case 127: return QStringLiteral("Delete");
        // Any other code below 33 with no fixed name, such as 2, takes the platform's name.
        default: return KeyCode::platformKeyName(code);
        }
    }
    // A stored code beyond Unicode names no character.
    if (code > 0x10FFFF)
        return QString();
    // Codes from 33 up to the Unicode limit become that single code point; for example, 65 yields
    // "A".
    const char32_t c = char32_t(code);
    return QString::fromUcs4(&c, 1);
}
