// A separator line of the editor window, drawn along the control's top.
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
