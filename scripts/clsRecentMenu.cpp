// The Open Recent submenu's item.
#include "clsRecentMenu.h"

clsRecentMenu::clsRecentMenu(const QString& text, QObject* parent)
    : QAction(text, parent)
{
    // The text "-" makes the separator, as the menu bar's own items do.
    if (text == QLatin1String("-"))
        setSeparator(true);
}
