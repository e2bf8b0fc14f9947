// The key table: the usual desktop conventions (Ctrl+Left a word left, Home the line's start, Ctrl+Home the
// document's start, Shift extending the selection) expressed as the text system's command selectors.
#include "FTKeyBindings.h"

#include <QKeyEvent>

namespace {

// Bit flags for the held modifiers; lookup maps S to shift, O to option and C to command.
enum Held : unsigned { None = 0, S = 1, O = 2, C = 4 };

// One table row. The key and exact modifiers select it; the remaining fields make up the command
// that lookup returns.
struct Binding {
    int key;
    Qt::KeyboardModifiers modifiers;
    const char* selector;
    // Any combination of the Held bits, for example S | O for Ctrl+Shift with an arrow key.
    unsigned held;     // the modifiers the command's handlers read
    // Goes into the command's keysDown list; 0 leaves that list empty.
    int64_t keyDown;   // the virtual key the handlers see held, 0 for none
};

constexpr Qt::KeyboardModifiers kNone = Qt::NoModifier;
constexpr Qt::KeyboardModifiers kShift = Qt::ShiftModifier;
constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
// Ctrl+Shift together; rows carrying it match only when both are held and no other relevant
// modifier is.
const Qt::KeyboardModifiers kCtrlShift = Qt::ControlModifier | Qt::ShiftModifier;

// clang-format off
const Binding kBindings[] = {
    {Qt::Key_Left,  kNone,      "moveLeft:",                                  None,  Keyboard::kLeftArrow},
    {Qt::Key_Left,  kShift,     "moveLeftAndModifySelection:",                S,     Keyboard::kLeftArrow},
    {Qt::Key_Left,  kCtrl,      "moveWordLeft:",                              O,     Keyboard::kLeftArrow},
    {Qt::Key_Left,  kCtrlShift, "moveWordLeftAndModifySelection:",            S | O, Keyboard::kLeftArrow},
    {Qt::Key_Right, kNone,      "moveRight:",                                 None,  Keyboard::kRightArrow},
    {Qt::Key_Right, kShift,     "moveRightAndModifySelection:",               S,     Keyboard::kRightArrow},
    {Qt::Key_Right, kCtrl,      "moveWordRight:",                             O,     Keyboard::kRightArrow},
    {Qt::Key_Right, kCtrlShift, "moveWordRightAndModifySelection:",           S | O, Keyboard::kRightArrow},
    // Ctrl with Up and Down moves by paragraphs.
    {Qt::Key_Up,    kNone,      "moveUp:",                                    None,  Keyboard::kUpArrow},
    {Qt::Key_Up,    kShift,     "moveUpAndModifySelection:",                  S,     Keyboard::kUpArrow},
    {Qt::Key_Up,    kCtrl,      "moveBackward:",                              O,     Keyboard::kUpArrow},
    {Qt::Key_Up,    kCtrlShift, "moveUpAndModifySelection:",                  S | O, Keyboard::kUpArrow},
    {Qt::Key_Down,  kNone,      "moveDown:",                                  None,  Keyboard::kDownArrow},
    {Qt::Key_Down,  kShift,     "moveDownAndModifySelection:",                S,     Keyboard::kDownArrow},
    {Qt::Key_Down,  kCtrl,      "moveForward:",                               O,     Keyboard::kDownArrow},
    {Qt::Key_Down,  kCtrlShift, "moveDownAndModifySelection:",                S | O, Keyboard::kDownArrow},
    // Home and End work on the line, with Ctrl on the document.
    {Qt::Key_Home,  kNone,      "moveToLeftEndOfLine:",                       C,     0},
    {Qt::Key_Home,  kShift,     "moveToLeftEndOfLineAndModifySelection:",     S | C, 0},
    {Qt::Key_Home,  kCtrl,      "moveToBeginningOfDocument:",                 C,     0},
    {Qt::Key_Home,  kCtrlShift, "moveToBeginningOfDocumentAndModifySelection:", S,   0},
    {Qt::Key_End,   kNone,      "moveToRightEndOfLine:",                      C,     0},
    {Qt::Key_End,   kShift,     "moveToRightEndOfLineAndModifySelection:",    S | C, 0},
    {Qt::Key_End,   kCtrl,      "moveToEndOfDocument:",                       C,     0},
    {Qt::Key_End,   kCtrlShift, "moveToEndOfDocumentAndModifySelection:",     S,     0},
    {Qt::Key_PageUp,   kNone,   "pageUp:",                                    None,  Keyboard::kPageUp},
    {Qt::Key_PageUp,   kShift,  "pageUpAndModifySelection:",                  S,     Keyboard::kPageUp},
    {Qt::Key_PageDown, kNone,   "pageDown:",                                  None,  Keyboard::kPageDown},
    {Qt::Key_PageDown, kShift,  "pageDownAndModifySelection:",                S,     Keyboard::kPageDown},
    {Qt::Key_Backspace, kNone,  "deleteBackward:",                            None,  0},
    {Qt::Key_Backspace, kShift, "deleteBackward:",                            None,  0},
    {Qt::Key_Backspace, kCtrl,  "deleteWordBackward:",                        O,     0},
    {Qt::Key_Delete, kNone,     "deleteForward:",                             None,  0},
    {Qt::Key_Delete, kCtrl,     "deleteWordForward:",                         O,     0},
    {Qt::Key_Return, kNone,     "insertNewline:",                             None,  0},
    {Qt::Key_Return, kShift,    "insertNewline:",                             None,  0},
    {Qt::Key_Enter,  kNone,     "insertNewline:",                             None,  Keyboard::kKeypadEnter},
    {Qt::Key_Enter,  kShift,    "insertNewline:",                             None,  Keyboard::kKeypadEnter},
    {Qt::Key_Tab,    kNone,     "insertTab:",                                 None,  0},
    {Qt::Key_Escape, kNone,     "cancelOperation:",                           None,  0},
};
// clang-format on

} // namespace

namespace FTKeyBindings {

// Finds the first row whose key and modifiers match exactly. No two rows share a key and modifier
// pair, so the order of rows does not change the result.
std::optional<FTKeyCommand> lookup(int key, Qt::KeyboardModifiers modifiers)
{
    // Only Shift, Ctrl, Alt and Meta count; keypad and other flags are dropped. So Enter on the
    // keypad, which carries the keypad flag, still matches the Enter rows. Extra held modifiers
    // make a match fail: Ctrl+Alt+Left, or Shift+Delete, gives nullopt.
    const Qt::KeyboardModifiers relevant =
        modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    for (const Binding& b : kBindings) {
        if (b.key != key || b.modifiers != relevant)
            continue;
        FTKeyCommand command;
        // The selector is copied as Latin-1 text, for example "moveWordLeftAndModifySelection:".
        command.selector = QString::fromLatin1(b.selector);
        // The held bits become flags: S | O gives shift and option true and command false,
        // whatever the user actually pressed.
        command.state.shift = (b.held & S) != 0;
        command.state.option = (b.held & O) != 0;
        command.state.command = (b.held & C) != 0;
        // For example, Shift+Left gives keysDown holding only kLeftArrow; Home gives an empty
        // list.
        if (b.keyDown != 0)
            command.state.keysDown.push_back(b.keyDown);
        return command;
    }
    return std::nullopt;
}

std::optional<FTKeyCommand> lookup(const QKeyEvent& event)
{
    // Uses the event's key and modifiers only, so its text plays no part.
    return lookup(event.key(), event.modifiers());
}

} // namespace FTKeyBindings
