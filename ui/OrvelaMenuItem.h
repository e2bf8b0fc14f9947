// One item of the application's menus: its name, its automatic enabling, and the events an item made by
// code may answer itself (its own choice and its own enabling).
#pragma once

#include <QAction>

class OrvelaMenuItem : public QAction {
    Q_OBJECT
public:
    // A text of "-" makes a separator.
    OrvelaMenuItem(const QString& name, const QString& text, QObject* parent = nullptr);

    QString name() const { return objectName(); }

    // Whether the menu refresh enables the item by itself when it can act (see OrvelaMenuBar::refresh).
    // The six standard Edit items keep this flag in FTEditMenu, where the focused control switches it.
    bool autoEnabled() const;
    void setAutoEnabled(bool on);

    // True for items whose choice is their own (items made by code, such as recent files and window
    // entries); the refresh then counts them as able to act.
    virtual bool handlesOwnChoice() const { return false; }
    // The item's own choice; true when it handled it. The default handles nothing, so the choice goes on
    // to the handlers bound to the item's name.
    virtual bool Event_Action() { return false; }
    // Runs on every menu refresh, after the automatic enabling.
    virtual void Event_EnableMenu() {}

    // The item's own submenu items (empty for a plain item).
    QList<QAction*> children() const;

private:
    bool m_autoEnabled = true;
};
