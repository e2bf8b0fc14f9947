// The Window menu's entries.
#include "WindowMenuItem.h"

#include "WindowMenuManager.h"

#include <QMenu>

namespace {

// A window's title without its unsaved-changes placeholder: a lone "[*]" goes, a doubled one is the text "[*]".
QString plainTitle(const QWidget* window)
{
    const QLatin1String mark("[*]");
    const QString title = window->windowTitle();
    QString plain;
    int64_t i = 0;
    while (i < title.size()) {
        if (QStringView(title).mid(i).startsWith(mark)) {
            int64_t run = 0;
            while (QStringView(title).mid(i).startsWith(mark)) {
                ++run;
                i += mark.size();
            }
            for (int64_t k = 0; k < run / 2; ++k)
                plain += mark;
            continue;
        }
        plain += title.at(i);
        ++i;
    }
    return plain;
}

// A title as menu text: an ampersand in it is drawn, not taken as a mnemonic.
QString menuText(const QString& title)
{
    QString text = title;
    return text.replace(QLatin1Char('&'), QLatin1String("&&"));
}

} // namespace

WindowMenuItem::WindowMenuItem(QWidget* window, QObject* parent)
    : OrvelaMenuItem(plainTitle(window), menuText(plainTitle(window)), parent)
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
    setText(menuText(plainTitle(mWindow)));
    setEnabled(true);
}
