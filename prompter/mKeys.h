// The twelve prompter actions with their rebindable key and mouse inputs, kept in the preference store,
// and the display name of a key code.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

class mKeys {
public:
    mKeys() = delete;

    // The mouse inputs an action can be bound to; the value is also the row of the Controls page's menu.
    enum class enMouse : int64_t {
        None = 0,
        Click = 1,
        ContextualClick = 2, // the secondary button
        WheelDown = 3,       // a wheel turn with a positive vertical delta
        WheelUp = 4,         // a wheel turn with a negative vertical delta
    };

    // Actions 0..11: Exit, Pause, Forward, Back, Reverse, PreviousLine, NextLine, PreviousCuePoint,
    // NextCuePoint, JumpToStart, JumpToEnd, ShowHideCue.
    static constexpr int64_t kActionCount = 12;

    // The stored key code of the action ("<word>_KeyCode"), its default when missing or not an integer;
    // −1 outside 0..11.
    static int64_t GetKeyCode(int64_t action);
    // The stored mouse input ("<word>_Mouse"), its default when missing or not an integer; None outside 0..11.
    static enMouse GetMouseCode(int64_t action);
    // Binds the key and takes it away from every other action (they get −1). Nothing outside 0..11.
    static void SetKeyCode(int64_t action, int64_t code);
    // Binds the mouse input; unless it is None, every other action holding it gets None. Nothing outside 0..11.
    static void SetMouseCode(int64_t action, enMouse code);
    // Stores every action's default key and mouse input explicitly.
    static void RestoreDefaults();
    // "[None]" below 0, a fixed name for the special control codes, the platform's name for other codes
    // below 33, otherwise the character itself.
    static QString GetKeyName(int64_t code);

    // The preference word of an action (empty outside 0..11) and the defaults.
    static QString KeyWord(int64_t action);
    static int64_t DefaultKeyCode(int64_t action);
    static enMouse DefaultMouseCode(int64_t action);

private:
    static void InitKeys();
    static bool validAction(int64_t action) { return action >= 0 && action < kActionCount; }

    static std::vector<QString> m_arsKey;
    static std::vector<int64_t> m_ariDefault;
    static std::vector<int64_t> m_ariMouseDefault;
};
