// The anchors of the editor window's controls.
#include "AnchorLayout.h"

#include <QEvent>
#include <QScopedValueRollback>

AnchorLayout::AnchorLayout(QObject* owner)
    : QObject(owner)
{
}

// Records each parent once, and only then installs the filter on it, so a container's resize lays
// its controls out once. A control with no parent is ignored. Its present distances are taken
// before it is stored, so the first layout keeps it where it is.
void AnchorLayout::add(QWidget* control, int anchors)
{
    QWidget* container = control->parentWidget();
    if (container == nullptr)
        return;
    bool known = false;
    for (const auto& c : m_containers)
        known = known || c == container;
    if (!known) {
        m_containers.emplace_back(container);
        container->installEventFilter(this);
    }
    Entry entry;
    entry.control = control;
    entry.anchors = anchors;
    capture(entry);
    m_entries.push_back(entry);
    control->installEventFilter(this);
}

// Requires a parent. For example, a control at x 20 and 100 wide in an 800-wide parent gets left
// 20 and right 800 - 120 = 680.
void AnchorLayout::capture(Entry& entry)
{
    const QWidget* container = entry.control->parentWidget();
    const QRect g = entry.control->geometry();
    entry.left = g.x();
    entry.top = g.y();
    entry.right = container->width() - (g.x() + g.width());
    entry.bottom = container->height() - (g.y() + g.height());
}

AnchorLayout::Entry* AnchorLayout::find(const QObject* control)
{
    for (auto& e : m_entries)
        if (e.control == control)
            return &e;
    return nullptr;
}

// Anchoring both Left and Right stretches the control; Right alone moves it; otherwise it keeps
// its left distance. Top and Bottom work the same way. With left 20 and right 680 in a 1000-wide
// parent, both anchors give width 300, while Right alone with width 100 gives x 220. A negative
// size becomes 0.
QRect AnchorLayout::frame(const Entry& e, const QSize& containerSize)
{
    const int w = containerSize.width();
    const int h = containerSize.height();
    const QRect g = e.control->geometry();
    int x = e.left;
    int width = g.width();
    if ((e.anchors & Left) && (e.anchors & Right))
        width = w - e.left - e.right;
    else if (e.anchors & Right)
        x = w - e.right - width;
    int y = e.top;
    int height = g.height();
    if ((e.anchors & Top) && (e.anchors & Bottom))
        height = h - e.top - e.bottom;
    else if (e.anchors & Bottom)
        y = h - e.bottom - height;
    return QRect(x, y, std::max(width, 0), std::max(height, 0));
}

QRect AnchorLayout::frameIn(const QWidget* control, const QSize& containerSize)
{
    const Entry* e = find(control);
    return e != nullptr ? frame(*e, containerSize) : control->geometry();
}

// The flag is held for the loop so the resize and move events caused here do not take new
// distances. A control that was destroyed or moved to another parent is skipped.
void AnchorLayout::apply(QWidget* container)
{
    const QScopedValueRollback applying(m_applying, true);
    for (auto& e : m_entries) {
        if (e.control == nullptr || e.control->parentWidget() != container)
            continue;
        const QRect target = frame(e, container->size());
        if (target != e.control->geometry())
            e.control->setGeometry(target);
    }
}

// Skips containers that were destroyed.
void AnchorLayout::applyAll()
{
    for (const auto& c : m_containers)
        if (c != nullptr)
            apply(c);
}

// The container is laid out first. A control's own move or resize counts only outside apply. The
// event is never consumed.
bool AnchorLayout::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize) {
        for (const auto& c : m_containers) {
            if (c == watched) {
                apply(c);
                break;
            }
        }
    }
    if (!m_applying && (event->type() == QEvent::Resize || event->type() == QEvent::Move)) {
        // Moved or resized by code: its new distances are kept from now on.
        if (Entry* e = find(watched); e != nullptr && e->control->parentWidget() != nullptr)
            capture(*e);
    }
    return QObject::eventFilter(watched, event);
}
