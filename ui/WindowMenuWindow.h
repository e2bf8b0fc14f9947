// The base of every window listed in the Window menu: it lists itself when it opens, enables Minimize and
// Zoom Window while in front, and answers Close, Minimize and Zoom Window.
#pragma once

#include "IMenuHandlerHost.h"

#include <QHash>
#include <QMainWindow>
#include <functional>

class WindowMenuWindow : public QMainWindow, public IMenuHandlerHost {
    Q_OBJECT
public:
    using Handler = std::function<bool()>;

    explicit WindowMenuWindow(QWidget* parent = nullptr);
    ~WindowMenuWindow() override;

    // Set by a zoom that enlarged the window; the next zoom restores the saved bounds.
    bool IsZoomed = false;
    int64_t OldLeft = 0;
    int64_t OldTop = 0;
    int64_t OldWidth = 0;
    int64_t OldHeight = 0;

    // The class name of this object, taken once from the run time's type information.
    QString GetClassName();
    QString sName() { return GetClassName(); }
    // The class name cannot be written; this changes nothing.
    void setSName(const QString&) {}

    // The file the window stands for (the desktop may show it in the title bar).
    void SetWindowFileQRT(const QString& path);

    // Binds a command handler of this window to an item name (case ignored); a later binding replaces one.
    void bindMenuHandler(const QString& name, Handler handler);

    // IMenuHandlerHost
    bool hasMenuHandler(const QString& name) const override;
    bool callMenuHandler(const QString& name) override;
    void enableMenuItems() override { Event_EnableMenuItems(); }

    // The framework's window events, as this class handles them.
    virtual void Event_Open();
    virtual void Event_EnableMenuItems();
    virtual bool _FileClose_Action();
    virtual bool _WindowMinimize_Action();
    virtual bool _WindowZoom_Action();

    // Whether the window has opened (been shown for the first time).
    bool hasOpened() const { return m_opened; }

    // Geometry in points, as the Window menu's commands read and set it.
    int64_t Left() const { return geometry().x(); }
    int64_t Top() const { return geometry().y(); }
    int64_t Width() const { return geometry().width(); }
    int64_t Height() const { return geometry().height(); }
    void setBounds(int64_t left, int64_t top, int64_t width, int64_t height);

protected:
    // Raised after the base class's own work; derived windows handle these instead of the framework's.
    virtual void Open() {}
    virtual void EnableMenuItems() {}

    void showEvent(QShowEvent* e) override;

private:
    QString mSname;
    QHash<QString, Handler> m_handlers;
    bool m_opened = false;
};
