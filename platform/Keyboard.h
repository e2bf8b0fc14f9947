// The keyboard's state as key handlers read it at the moment they run: the Shift, Option and Command
// modifiers and whether a key is down, by virtual key code.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace Keyboard {

// Virtual key codes of the keys the handlers test.
constexpr int64_t kKeypadClear = 71;
constexpr int64_t kKeypadEnter = 76;
constexpr int64_t kF5 = 96;
constexpr int64_t kF6 = 97;
constexpr int64_t kF7 = 98;
constexpr int64_t kF3 = 99;
constexpr int64_t kF8 = 100;
constexpr int64_t kF9 = 101;
constexpr int64_t kF11 = 103;
constexpr int64_t kF13 = 105;
constexpr int64_t kF16 = 106;
constexpr int64_t kF14 = 107;
constexpr int64_t kF10 = 109;
constexpr int64_t kF12 = 111;
constexpr int64_t kF15 = 113;
constexpr int64_t kHelp = 114;
constexpr int64_t kHome = 115;
constexpr int64_t kPageUp = 116;
constexpr int64_t kF4 = 118;
constexpr int64_t kEnd = 119;
constexpr int64_t kF2 = 120;
constexpr int64_t kPageDown = 121;
constexpr int64_t kF1 = 122;
constexpr int64_t kLeftArrow = 123;
constexpr int64_t kRightArrow = 124;
constexpr int64_t kDownArrow = 125;
constexpr int64_t kUpArrow = 126;

// A snapshot of the keyboard: the three modifiers and the virtual codes of the keys held down.
struct State {
    bool shift = false;
    bool option = false;
    bool command = false;
    std::vector<int64_t> keysDown;
};

// The live keyboard reads Shift as Shift, Ctrl as Command and Alt as Option. The desktop offers no test of
// whether an ordinary key is down, so outside a Scope no key reads as down.
bool AsyncShiftKey();
bool AsyncOptionKey();
bool AsyncCommandKey();
bool AsyncKeyDown(int64_t code);

// While a scope lives the functions above answer from its state instead of the live keyboard. The
// control's key translation opens one for each key press it turns into a command, so that the handlers see
// the modifiers the command stands for; tests open one to hold keys down. Scopes nest; main thread only.
class Scope {
public:
    explicit Scope(State state);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

private:
    std::optional<State> m_previous;
};

} // namespace Keyboard
