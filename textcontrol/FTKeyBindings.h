// The one table that turns a key press of the desktop into a command of the text system.
#pragma once

#include "Keyboard.h"

#include <QString>
#include <Qt>
#include <optional>

class QKeyEvent;

// A command carries the keyboard state its handlers are to read while it runs: the handlers choose the
// movement by Shift, Option and Command, so a word move (Ctrl+Left here) runs with Option held, a move to
// the line's edge (Home) with Command held.
struct FTKeyCommand {
    QString selector;
    Keyboard::State state;
};

namespace FTKeyBindings {

// The command bound to a key with these modifiers (Shift, Ctrl, Alt and Meta must match exactly; the
// keypad flag is ignored); none for a key the table does not bind.
std::optional<FTKeyCommand> lookup(int key, Qt::KeyboardModifiers modifiers);
std::optional<FTKeyCommand> lookup(const QKeyEvent& event);

} // namespace FTKeyBindings
