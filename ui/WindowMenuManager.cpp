// The window list in front-to-back order, the Window menu's upkeep and its window commands.
#include "WindowMenuManager.h"

#include "OrvelaMenuBar.h"
#include "OrvelaMenuItem.h"
#include "RuntimeException.h"
#include "ScreenHB.h"
#include "WindowMenuItem.h"
#include "WindowMenuWindow.h"

#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QPointer>
#include <cmath>

namespace WindowMenuManager {
namespace {

// Follows window activation to keep the front-to-back order the desktop does not report.
class OrderTracker : public QObject {
public:
    // Installed on the application object, so it sees the events of every widget; qApp must exist
    // when tracker() first runs.
    OrderTracker() { qApp->installEventFilter(this); }

    // Removing any earlier entry first keeps each window in the order at most once; entries of
    // destroyed windows turn null and windowList skips them.
    void toFront(QWidget* w)
    {
        order.removeAll(QPointer<QWidget>(w));
        order.prepend(QPointer<QWidget>(w));
    }

    QList<QPointer<QWidget>> order;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A window that shows or is activated comes in front.
        if ((event->type() == QEvent::WindowActivate || event->type() == QEvent::Show) && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            if (w->isWindow())
                toFront(w);
        }
        return false;
    }
};

// Built on the first call and parented to the application; startTracking calls it early so
// activations before any query are seen.
OrderTracker& tracker()
{
    static OrderTracker* t = [] {
        auto* created = new OrderTracker;
        created->setParent(qApp); // goes with the application
        return created;
    }();
    return *t;
}

bool isListedWindow(const QWidget* w)
{
    // Hidden windows, menus, tooltips and popups never appear in the Window menu or count as the
    // front window.
    return w != nullptr && w->isWindow() && w->isVisible() && qobject_cast<const QMenu*>(w) == nullptr
           && !w->windowFlags().testFlag(Qt::ToolTip) && w->windowType() != Qt::Popup;
}

} // namespace

void startTracking()
{
    tracker();
}

// Tracked order comes first, then visible top-level windows the tracker never saw, in the
// application's own order: with order [B, A] and top-levels [A, B, C] the list is [B, A, C].
QList<QWidget*> windowList()
{
    QList<QWidget*> list;
    for (const QPointer<QWidget>& w : tracker().order)
        if (isListedWindow(w))
            list.append(w);
    for (QWidget* w : QApplication::topLevelWidgets())
        if (isListedWindow(w) && !list.contains(w))
            list.append(w);
    return list;
}

QWidget* frontWindow()
{
    const QList<QWidget*> list = windowList();
    return list.isEmpty() ? nullptr : list.first();
}

void bringToFront(QWidget* window)
{
    if (window == nullptr)
        throw NilObjectException("no window to bring to the front");
    // A minimised window comes back as it was before; showing alone leaves it minimised.
    if (window->isMinimized())
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
    // Recorded at once, so frontWindow() reports this window on return without waiting for an
    // activation event.
    tracker().toFront(window);
}

void Add(QWidget* window)
{
    // With the one shared menu bar the set of bars holds one; windows add no bar of their own.
    (void)window;
    OrvelaMenuItem* windowMenuItem = OrvelaMenuBar::shared().child(QStringLiteral("WindowMenu"));
    QMenu* menu = windowMenuItem != nullptr ? windowMenuItem->menu() : nullptr;
    if (menu == nullptr)
        return;
    // Each listed window not yet in the menu gets an entry whose shortcut is its current place in
    // the list, so the third gets Ctrl+3; entries already there keep theirs.
    for (int k = 0; k < windowList().size(); ++k) {
        QWidget* w = windowList().at(k);
        bool listed = false;
        for (QAction* a : menu->actions()) {
            if (auto* entry = qobject_cast<WindowMenuItem*>(a); entry != nullptr && entry->window() == w) {
                listed = true;
                break;
            }
        }
        if (listed)
            continue;
        auto* entry = new WindowMenuItem(w, menu);
        entry->setShortcut(QKeySequence(QStringLiteral("Ctrl+") + QString::number(k + 1)));
        // Going through choose runs the entry's own Event_Action behind the bar's event guard.
        QObject::connect(entry, &QAction::triggered, &OrvelaMenuBar::shared(),
                         [entry] { OrvelaMenuBar::shared().choose(entry); });
        menu->addAction(entry);
    }
}

void BringAllToFront()
{
    // Each step raises the rearmost window: [A, B, C] becomes [C, A, B], then [B, C, A], then [A,
    // B, C], so each window is raised once and the order is kept.
    const int64_t n = windowList().size();
    for (int64_t i = 0; i < n; ++i) {
        const QList<QWidget*> list = windowList();
        if (list.isEmpty())
            return;
        bringToFront(list.last());
    }
}

int64_t FindBestScreen(const WindowMenuWindow* window)
{
    // With one screen the result is 0 and the window is not examined.
    if (ScreenHB::ScreenCount() == 1)
        return 0;
    if (window == nullptr)
        throw NilObjectException("no window to place on a screen");
    int64_t best = 0;
    int64_t bestOverlap = 0;
    // Only screens whose vertical span holds the window's top count; the largest truncated
    // horizontal overlap wins, ties go to the higher index, and none positive gives 0. Screens at
    // 0 wide 1920 and at 1920 wide 1280, window at 1800 wide 400: overlaps 120 and 280, so screen
    // 1.
    for (int64_t i = ScreenHB::ScreenCount() - 1; i >= 0; --i) {
        const std::shared_ptr<ScreenHB> s = ScreenHB::GetScreenByIndex(i);
        if (s == nullptr)
            throw NilObjectException("no screen with that index");
        if (!(window->Top() >= s->Top() && window->Top() < s->Top() + s->Height()))
            continue;
        const double overlap = std::min(double(s->Left() + s->Width()), double(window->Left() + window->Width()))
                               - std::max(double(s->Left()), double(window->Left()));
        const auto truncated = int64_t(std::trunc(overlap));
        if (truncated > bestOverlap) {
            best = i;
            bestOverlap = truncated;
        }
    }
    return best;
}

void Minimize(QWidget* window)
{
    if (window == nullptr)
        throw NilObjectException("no window to minimize");
    window->showMinimized();
}

void Zoom(WindowMenuWindow* window)
{
    if (window == nullptr)
        throw NilObjectException("no window to zoom");
    const int64_t s = FindBestScreen(window);
    // Zoomed: restore the bounds saved on zooming; otherwise save them and fill the chosen
    // screen's usable area.
    if (window->IsZoomed) {
        window->setBounds(window->OldLeft, window->OldTop, window->OldWidth, window->OldHeight);
    } else {
        const std::shared_ptr<ScreenHB> screen = ScreenHB::GetScreenByIndex(s);
        if (screen == nullptr)
            throw NilObjectException("no screen to zoom on");
        window->OldLeft = window->Left();
        window->OldTop = window->Top();
        window->OldWidth = window->Width();
        window->OldHeight = window->Height();
        // The usable area, less the height of a title bar at its top.
        window->setBounds(screen->AvailableLeft(), screen->AvailableTop() + 22, screen->AvailableWidth(),
                          screen->AvailableHeight() - 22);
    }
    // Flipped only after the bounds change, so a throw above leaves the flag as it was.
    window->IsZoomed = !window->IsZoomed;
}

} // namespace WindowMenuManager
