// The keyboard state: the live modifiers from Qt, or the state of the innermost scope.
#include "Keyboard.h"

#include <QGuiApplication>

#include <algorithm>
#include <utility>

namespace Keyboard {

namespace {
// One state for the whole program, made on first use; it stays empty while no Scope is open.
std::optional<State>& current()
{
    static std::optional<State> state;
    return state;
}

Qt::KeyboardModifiers liveModifiers()
{
    // queryKeyboardModifiers needs a running application; without one, no modifier reads as held.
    return QGuiApplication::instance() != nullptr ? QGuiApplication::queryKeyboardModifiers() : Qt::NoModifier;
}
} // namespace

bool AsyncShiftKey()
{
    if (current())
        return current()->shift;
    return liveModifiers().testFlag(Qt::ShiftModifier);
}

bool AsyncOptionKey()
{
    if (current())
        return current()->option;
    return liveModifiers().testFlag(Qt::AltModifier);
}

bool AsyncCommandKey()
{
    if (current())
        return current()->command;
    return liveModifiers().testFlag(Qt::ControlModifier);
}

bool AsyncKeyDown(int64_t code)
{
    if (!current())
        return false;
    const std::vector<int64_t>& keys = current()->keysDown;
    return std::find(keys.begin(), keys.end(), code) != keys.end();
}

// exchange installs the new state and keeps the one it replaces, so nested scopes restore in
// reverse order; the outermost brings back an empty state, returning to the live keyboard.
Scope::Scope(State state) : m_previous(std::exchange(current(), std::move(state))) {}

Scope::~Scope()
{
    current() = std::move(m_previous);
}

} // namespace Keyboard
