// A widget seen by the screen look-ups: its geometry in screen points and its border.
#pragma once

#include "ScreenHB.h"

#include <QWidget>

class WidgetScreenWindow : public IScreenWindow {
public:
    explicit WidgetScreenWindow(QWidget* window) : m_window(window) {}

    QRect screenWindowGeometry() const override { return m_window->geometry(); }
    void setScreenWindowGeometry(const QRect& rect) override { m_window->setGeometry(rect); }
    void setScreenWindowHasBorder(bool on) override
    {
        if (m_window->windowFlags().testFlag(Qt::FramelessWindowHint) == !on)
            return;
        // Changing a window's flags hides it; a visible window is shown again.
        const bool visible = m_window->isVisible();
        m_window->setWindowFlag(Qt::FramelessWindowHint, !on);
        if (visible)
            m_window->show();
    }

private:
    QWidget* m_window;
};
