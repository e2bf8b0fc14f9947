// A framed rectangle of the editor window.
#pragma once

#include "Color.h"

#include <QWidget>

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
