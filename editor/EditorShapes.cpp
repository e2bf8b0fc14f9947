// Drawing of the editor window's shapes.
#include "EditorShapes.h"

#include "EventGuard.h"
#include "Picture.h"
#include "PictureResources.h"
#include "modGlobals.h"

#include <QPainter>

LineShape::LineShape(QWidget* parent)
    : QWidget(parent)
{
    // The shape never takes keyboard focus, neither by tab nor by click.
    setFocusPolicy(Qt::NoFocus);
}

void LineShape::setLineColor(Color c)
{
    // Setting the current colour again queues no repaint; a new colour is stored and update()
    // schedules one.
    if (c == m_color)
        return;
    m_color = c;
    update();
}

void LineShape::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The thickness is clamped to the control's height: BorderWidth 3 in a control 2 points tall
    // fills rows 0 and 1 only.
    painter.fillRect(QRect(0, 0, width(), std::min(BorderWidth, height())), m_color.toQColor());
}

RectangleShape::RectangleShape(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void RectangleShape::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRectF r(0, 0, width(), height());
    // The whole control is filled first, so the border strips below are painted over the fill.
    painter.fillRect(r, FillColor.toQColor());
    const double b = BorderWidth;
    if (b <= 0)
        return;
    // Top and left strips are drawn before bottom and right, so the two corners where they cross
    // take the bottom-right colour.
    painter.fillRect(QRectF(0, 0, r.width(), b), BorderTopLeftColor.toQColor());
    painter.fillRect(QRectF(0, 0, b, r.height()), BorderTopLeftColor.toQColor());
    painter.fillRect(QRectF(0, r.height() - b, r.width(), b), BorderBottomRightColor.toQColor());
    painter.fillRect(QRectF(r.width() - b, 0, b, r.height()), BorderBottomRightColor.toQColor());
}

LogoShape::LogoShape(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void LogoShape::paintEvent(QPaintEvent*)
{
    EventGuard::run([this] {
        const auto logo = HOME_Logo();
        if (logo == nullptr)
            return;
        QPainter painter(this);
        // The target size is the picture's own width and height, truncated to int.
        modGlobals::DrawGraphicsScaled(painter, QSize(int(logo->width()), int(logo->height())), logo.get());
    });
}
