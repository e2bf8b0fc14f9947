// Menu items and their automatic enabling flag.
#include "OrvelaMenuItem.h"

#include "FTEditMenu.h"

#include <QMenu>

// The name goes in objectName, which name() returns and the bar's name lookups match; a "-"
// separator gets no text.
OrvelaMenuItem::OrvelaMenuItem(const QString& name, const QString& text, QObject* parent)
    : QAction(parent)
{
    setObjectName(name);
    if (text == QLatin1String("-"))
        setSeparator(true);
    else
        setText(text);
}

namespace {

// The standard Edit item this action is registered as, or -1.
int editItemOf(const QAction* action)
{
    FTEditMenu& edit = FTEditMenu::application();
    for (int i = 0; i < FTEditMenu::ItemCount; ++i)
        if (edit.item(FTEditMenu::Item(i)) == action)
            return i;
    return -1;
}

} // namespace

// Standard Edit items read the flag from FTEditMenu, found by comparing this action with each
// registered item, so the local flag is ignored for them.
bool OrvelaMenuItem::autoEnabled() const
{
    const int edit = editItemOf(this);
    return edit >= 0 ? FTEditMenu::application().autoEnable(FTEditMenu::Item(edit)) : m_autoEnabled;
}

void OrvelaMenuItem::setAutoEnabled(bool on)
{
    const int edit = editItemOf(this);
    if (edit >= 0)
        FTEditMenu::application().setAutoEnable(FTEditMenu::Item(edit), on);
    // Written in both cases; it is the value read whenever the action is not a registered Edit
    // item.
    m_autoEnabled = on;
}

QList<QAction*> OrvelaMenuItem::children() const
{
    return menu() != nullptr ? menu()->actions() : QList<QAction*>{};
}
