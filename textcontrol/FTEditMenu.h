// The six standard Edit menu items as a formatted-text control enables them, with their automatic enabling.
#pragma once

#include <QPointer>

#include <array>

class QAction;

// The menu bar registers its Edit items here; an item not registered (or deleted since) reads as none and
// is skipped by the control. Automatic enabling is the menu bar's own enabling of an item; while a control
// has the focus it is off, so that the control's enabling is what the user sees.
class FTEditMenu {
public:
    enum Item : int { Undo = 0, Redo, Cut, Copy, Paste, Clear };
    static constexpr int ItemCount = 6;

    // The application's one Edit menu.
    static FTEditMenu& application();

    QAction* item(Item which) const { return m_items[size_t(which)]; }
    void setItem(Item which, QAction* action) { m_items[size_t(which)] = action; }
    bool autoEnable(Item which) const { return m_autoEnable[size_t(which)]; }
    void setAutoEnable(Item which, bool on) { m_autoEnable[size_t(which)] = on; }

private:
    std::array<QPointer<QAction>, ItemCount> m_items;
    std::array<bool, ItemCount> m_autoEnable{true, true, true, true, true, true};
};
