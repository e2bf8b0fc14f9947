// The editor window's plain shapes: a separator line, a framed rectangle and the logo canvas.
#pragma once

#include "Color.h"

#include <QWidget>

// A horizontal line of `BorderWidth` points in `LineColor` along the control's top.
class LineShape : public QWidget {
public:
    explicit LineShape(QWidget* parent = nullptr);
    Color LineColor() const { return m_color; }
    void setLineColor(Color c);
    int BorderWidth = 1;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    Color m_color = Color::black();
};

// A filled rectangle with a one-point border whose top and left edges and bottom and right edges have
// their own colours.
class RectangleShape : public QWidget {
public:
    explicit RectangleShape(QWidget* parent = nullptr);
    Color FillColor = Color::white();
    Color BorderTopLeftColor = Color::black();
    Color BorderBottomRightColor = Color::black();
    double BorderWidth = 1.0;

protected:
    void paintEvent(QPaintEvent* e) override;
};

// The logo: the picture "HOME_Logo" at its own size at the top-left corner, neither scaled nor clipped
// to a part of it.
class LogoShape : public QWidget {
public:
    explicit LogoShape(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* e) override;
};
