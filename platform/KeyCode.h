// Key codes of the prompter's bindings: the character code of the first character a key types, with the
// special keys given the control codes that also name them (Home 1 … Delete 127).
#pragma once

#include <QString>
#include <cstdint>
#include <optional>

class QKeyEvent;

namespace KeyCode {

// The control codes the special keys arrive as.
constexpr int64_t kHome = 1;
constexpr int64_t kEnter = 3;
constexpr int64_t kEnd = 4;
constexpr int64_t kBackspace = 8;
constexpr int64_t kTab = 9;
constexpr int64_t kReturn = 13;
constexpr int64_t kEscape = 27;
constexpr int64_t kLeft = 28;
constexpr int64_t kRight = 29;
constexpr int64_t kUp = 30;
constexpr int64_t kDown = 31;
constexpr int64_t kSpace = 32;
constexpr int64_t kDelete = 127;

// The code of a key press: a special key's control code, otherwise the first code point of the text the
// press types (so "a" and "A" differ and modifiers count only by the character they produce). None for a
// press that types nothing and is no special key (a modifier alone, a function key).
std::optional<int64_t> fromKeyEvent(const QKeyEvent& event);

// The first code point of `text`, as a key's text delivers it; none for empty text.
std::optional<int64_t> fromText(const QString& text);

// The platform's name of a control code that has no fixed name: the key that types it, when there is
// one. The desktop gives no such service, so this is empty.
QString platformKeyName(int64_t code);

} // namespace KeyCode
