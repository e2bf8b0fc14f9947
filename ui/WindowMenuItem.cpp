// The Window menu's entries.
#include "WindowMenuItem.h"

#include "WindowMenuManager.h"

#include <QMenu>

namespace {

// A title as menu text: an ampersand in it is drawn, not taken as a mnemonic.
QString menuText(const QString& title)
{
    QString text = title;
    return text.replace(QLatin1Char('&'), QLatin1String("&&"));
}

} // namespace

WindowMenuItem::WindowMenuItem(QWidget* window, QObject* parent)
    : OrvelaMenuItem(window->windowTitle(), menuText(window->windowTitle()), parent)
    , mWindow(window)
{
    setVisible(true);
    setAutoEnabled(false);
    setCheckable(true);
}

bool WindowMenuItem::Event_Action()
{
    if (mWindow != nullptr)
        WindowMenuManager::bringToFront(mWindow);
    return false;
}

void WindowMenuItem::Event_EnableMenu()
{
    if (mWindow == nullptr || !mWindow->isVisible()) {
        // The window has closed: the entry leaves its menu now.
        if (auto* menu = qobject_cast<QMenu*>(parent()))
            menu->removeAction(this);
        deleteLater();
        return;
    }
    setChecked(WindowMenuManager::frontWindow() == mWindow);
    setText(menuText(mWindow->windowTitle()));
    setEnabled(true);
}
