// Drawing of a framed rectangle.
#include "RectangleShape.h"

#include <QPainter>

RectangleShape::RectangleShape(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void RectangleShape::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRectF r(0, 0, width(), height());
    painter.fillRect(r, FillColor.toQColor());
    const double b = BorderWidth;
    // A zero or negative width leaves only the fill, with no border.
    if (b <= 0)
        return;
    // Edges are b-wide strips; at 100 by 50 with b 2 the right strip covers x 98 to 100 and, drawn
    // last, takes the top-right corner.
    painter.fillRect(QRectF(0, 0, r.width(), b), BorderTopLeftColor.toQColor());
    painter.fillRect(QRectF(0, 0, b, r.height()), BorderTopLeftColor.toQColor());
    painter.fillRect(QRectF(0, r.height() - b, r.width(), b), BorderBottomRightColor.toQColor());
    painter.fillRect(QRectF(r.width() - b, 0, b, r.height()), BorderBottomRightColor.toQColor());
}
