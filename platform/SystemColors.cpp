// Colours the desktop chooses for the user.
#include "SystemColors.h"

#include <QGuiApplication>
#include <QPalette>

namespace SystemColors {

Color highlight()
{
    return Color::fromQColor(QGuiApplication::palette().color(QPalette::Active, QPalette::Highlight)).withAlpha(0);
}

} // namespace SystemColors
