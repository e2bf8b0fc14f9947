// One entry of the Window menu, standing for one window: choosing it brings the window to the front.
#pragma once

#include "OrvelaMenuItem.h"

#include <QPointer>
#include <QWidget>

class WindowMenuItem : public OrvelaMenuItem {
    Q_OBJECT
public:
    WindowMenuItem(QWidget* window, QObject* parent = nullptr);

    QWidget* window() const { return mWindow; }

    bool handlesOwnChoice() const override { return true; }
    // Shows the window in front; the choice is not claimed as handled.
    bool Event_Action() override;
    // Removes the entry once its window has closed; otherwise checks it when its window is in front and
    // takes the window's current title.
    void Event_EnableMenu() override;

private:
    QPointer<QWidget> mWindow;
};
