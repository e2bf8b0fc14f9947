// Opening, menu enabling and the Close, Minimize and Zoom commands of a listed window.
#include "WindowMenuWindow.h"

#include "EventGuard.h"
#include "OrvelaMenuBar.h"
#include "OrvelaMenuItem.h"
#include "WindowMenuManager.h"

#include <QMetaObject>
#include <QShowEvent>

WindowMenuWindow::WindowMenuWindow(QWidget* parent)
    : QMainWindow(parent)
{
    // Every window starts activation tracking before it can be shown and listed, so the window
    // list's order covers it from its first activation.
    WindowMenuManager::startTracking();
    bindMenuHandler(QStringLiteral("FileClose"), [this] { return _FileClose_Action(); });
    bindMenuHandler(QStringLiteral("WindowMinimize"), [this] { return _WindowMinimize_Action(); });
    bindMenuHandler(QStringLiteral("WindowZoom"), [this] { return _WindowZoom_Action(); });
}

WindowMenuWindow::~WindowMenuWindow() = default;

QString WindowMenuWindow::GetClassName()
{
    // The name is read once and cached. It is the class name of the most-derived class that
    // declares Q_OBJECT, so subclasses without that macro report their nearest such ancestor.
    if (mSname.isEmpty())
        mSname = QString::fromLatin1(metaObject()->className());
    return mSname;
}

void WindowMenuWindow::SetWindowFileQRT(const QString& path)
{
    setWindowFilePath(path);
}

void WindowMenuWindow::bindMenuHandler(const QString& name, Handler handler)
{
    // Keys are stored lower-cased, so "FileClose" and "fileclose" reach the same handler, and
    // insert replaces any earlier binding under that key.
    m_handlers.insert(name.toLower(), std::move(handler));
}

bool WindowMenuWindow::hasMenuHandler(const QString& name) const
{
    return m_handlers.contains(name.toLower());
}

bool WindowMenuWindow::callMenuHandler(const QString& name)
{
    auto it = m_handlers.find(name.toLower());
    // Gives false for an unknown name or an empty function; otherwise it passes on the handler's
    // own result, which is true for Close and false for Minimize and Zoom.
    return it != m_handlers.end() && it.value() && it.value()();
}

void WindowMenuWindow::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    // Only the first show requested by the program opens the window. Spontaneous shows from the
    // window system, such as restoring after a minimize, never reach Event_Open, and neither does
    // any later show.
    if (m_opened || e->spontaneous())
        return;
    // The flag is set before Event_Open runs, so a show triggered from inside Open cannot open the
    // window a second time.
    m_opened = true;
    EventGuard::run([this] { Event_Open(); });
}

void WindowMenuWindow::Event_Open()
{
    // A window that shows no menu bar of its own still answers the menus' shortcuts.
    if (menuWidget() == nullptr)
        OrvelaMenuBar::shared().attachShortcuts(this);
    // The window is listed before the derived Open runs, so that code already finds it in the
    // window list.
    WindowMenuManager::Add(this);
    Open();
}

void WindowMenuWindow::Event_EnableMenuItems()
{
    OrvelaMenuBar& bar = OrvelaMenuBar::shared();
    if (OrvelaMenuItem* minimize = bar.findItem(QStringLiteral("WindowMinimize")))
        minimize->setEnabled(true);
    if (OrvelaMenuItem* zoom = bar.findItem(QStringLiteral("WindowZoom")))
        zoom->setEnabled(windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    // The derived hook runs last, so it can override the states set above.
    EnableMenuItems();
}

bool WindowMenuWindow::_FileClose_Action()
{
    close();
    return true;
}

bool WindowMenuWindow::_WindowMinimize_Action()
{
    WindowMenuManager::Minimize(this);
    return false;
}

bool WindowMenuWindow::_WindowZoom_Action()
{
    WindowMenuManager::Zoom(this);
    return false;
}

void WindowMenuWindow::setBounds(int64_t left, int64_t top, int64_t width, int64_t height)
{
    // Qt geometry takes int, so each 64-bit value is narrowed here.
    setGeometry(int(left), int(top), int(width), int(height));
}
