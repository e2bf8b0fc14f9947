// The application's Edit menu registry.
#include "FTEditMenu.h"

#include <QAction>

FTEditMenu& FTEditMenu::application()
{
    static FTEditMenu menu;
    return menu;
}
