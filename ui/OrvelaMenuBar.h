// The application's one menu bar: File, Edit, Format, Window and Help, built by code on first use; the
// dispatch of a chosen item to the handlers bound to its name; and the refresh that enables the items.
#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

class OrvelaMenuItem;
class QMenu;
class QMenuBar;
class QWidget;

// There is one set of item objects in the process: every window's menu bar (createMenuBar) shows the same
// menus, so an item found through any of them is the same object.
//
// Choosing an item: the item's own choice first (items made by code); then, by the item's name without
// regard to case, the focused control's handler, the front window's and the application's, until one
// answers true.
//
// Refresh, run when a menu is about to show and before a shortcut is matched: every auto-enabled item is
// enabled when it has items of its own, handles its own choice or has a reachable handler, every other item
// starts disabled; then each item's own enabling event runs, then the front window's enabling pass, then
// the focused control's (a formatted-text control's callEnableMenuItems).
class OrvelaMenuBar : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<bool()>;

    // The shared instance, built on the first call; it lives until the application object goes.
    static OrvelaMenuBar& shared();
    // Whether the shared instance has been built.
    static bool exists();

    OrvelaMenuBar();
    ~OrvelaMenuBar() override;

    // The five top-level items, in order.
    const std::vector<OrvelaMenuItem*>& topLevel() const { return m_top; }
    // The bar's direct child of that name, or none.
    OrvelaMenuItem* child(const QString& name) const;
    // A search of the whole tree for the item of that name (case ignored), or none.
    OrvelaMenuItem* findItem(const QString& name) const;
    // The submenu of a top-level or submenu item, by the item's name; none when it has none.
    QMenu* menuOf(const QString& name) const;

    // A menu bar widget showing the shared menus, for a window that shows a menu bar.
    QMenuBar* createMenuBar(QWidget* parent) const;
    // Makes every item's shortcut work in a window that shows no menu bar (the prompter windows).
    void attachShortcuts(QWidget* window) const;

    // The application's handlers, bound by item name; an empty handler removes the binding.
    void bindApplicationHandler(const QString& name, Handler handler);
    bool hasApplicationHandler(const QString& name) const;

    // What the quit item does: it closes every window (each may refuse) and, when none is left
    // open, quits the application.
    void quit();

    // The window in front and the widget with the focus, as the refresh and dispatch see them; tests may
    // put their own in place (an empty function restores the application's).
    void setFrontWindowProvider(std::function<QWidget*()> provider) { m_frontWindow = std::move(provider); }
    void setFocusProvider(std::function<QWidget*()> provider) { m_focus = std::move(provider); }
    QWidget* frontWindow() const;
    QWidget* focusWidget() const;

    void refresh();
    // Runs the choice of `item` behind the event guard; true when something handled it.
    bool choose(OrvelaMenuItem* item);
    // Offers the command named `name` to the handlers; true when one handled it.
    bool dispatch(const QString& name);
    // Whether some handler bound to the name can be reached now.
    bool handlerReachable(const QString& name) const;

private:
    void FileMenu();
    void EditMenu();
    void FormatMenu();
    void WindowMenu();
    void HelpMenu();

    struct Row {
        const char* name;
        const char* text;
        const char* shortcut; // the table's "Cmd+…" form; empty for none
        bool autoEnabled;
    };
    OrvelaMenuItem* addTop(const char* name, const char* text);
    OrvelaMenuItem* append(QMenu* parent, const Row& row);
    void appendRows(const QString& parentName, std::initializer_list<Row> rows);
    void wireMenu(QMenu* menu);
    bool eventFilter(QObject* watched, QEvent* event) override;

    std::vector<OrvelaMenuItem*> m_top;
    // The items of the bar's own tables by lower-case name, indexed once they are all made; an item made
    // later (a font, a recent file) or one no longer there is found by walking the menus.
    QHash<QString, QPointer<OrvelaMenuItem>> m_byName;
    std::vector<QMenu*> m_menus; // every menu this bar made, deleted with it
    QHash<QString, Handler> m_appHandlers; // keyed by the lower-case name
    std::function<QWidget*()> m_frontWindow;
    std::function<QWidget*()> m_focus;
    bool m_refreshing = false;
    // The last key whose shortcut check refreshed, so a check bubbling through parents refreshes once.
    std::pair<quint64, int> m_lastShortcutKey{0, 0};
};
