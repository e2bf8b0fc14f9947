// Qt key events to the prompter's key codes.
#include "KeyCode.h"

#include <QKeyEvent>

namespace KeyCode {

std::optional<int64_t> fromText(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    // toUcs4 joins a surrogate pair into one code point, so a character outside the basic plane
    // gives its full code; when the conversion yields nothing, the first UTF-16 unit is used
    // instead.
    return static_cast<int64_t>(text.toUcs4().value(0, text.at(0).unicode()));
}

std::optional<int64_t> fromKeyEvent(const QKeyEvent& event)
{
    // Special keys are matched first, so they get their fixed control codes whatever text the
    // event also carries.
    switch (event.key()) {
    case Qt::Key_Home: return kHome;
    case Qt::Key_Enter: return kEnter;
    case Qt::Key_End: return kEnd;
    case Qt::Key_Backspace: return kBackspace;
    case Qt::Key_Tab: return kTab;
    case Qt::Key_Return: return kReturn;
    case Qt::Key_Escape: return kEscape;
    case Qt::Key_Left: return kLeft;
    case Qt::Key_Right: return kRight;
    case Qt::Key_Up: return kUp;
    case Qt::Key_Down: return kDown;
    case Qt::Key_Delete: return kDelete;
    default: break;
    }
    return fromText(event.text());
}

QString platformKeyName(int64_t)
{
    return QString();
}

} // namespace KeyCode
