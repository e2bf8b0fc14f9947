// Drawing of a separator line.
#include "LineShape.h"

#include <QPainter>

LineShape::LineShape(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void LineShape::setLineColor(Color c)
{
    // Setting the current colour again queues no repaint.
    if (c == m_color)
        return;
    m_color = c;
    update();
}

void LineShape::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The thickness is clamped to the control's height, so the line never spills below it.
    painter.fillRect(QRect(0, 0, width(), std::min(BorderWidth, height())), m_color.toQColor());
}
