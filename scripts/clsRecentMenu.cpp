// The Open Recent submenu's item.
#include "clsRecentMenu.h"

clsRecentMenu::clsRecentMenu(const QString& text, QObject* parent)
    : QAction(parent)
{
    // The text "-" makes the separator, as the menu bar's own items do; a separator keeps no text, which
    // some styles would draw as a label on its line.
    if (text == QLatin1String("-"))
        setSeparator(true);
    else
        setText(text);
}
