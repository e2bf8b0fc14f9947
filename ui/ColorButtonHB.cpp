// Press tracking and drawing of the colour swatch button.
#include "ColorButtonHB.h"

#include "EventGuard.h"
#include "ImageButtonHB.h"

#include <QMouseEvent>
#include <QPainter>

ColorButtonHB::ColorButtonHB(QWidget* parent)
    : QWidget(parent)
{
    // Every paint fills the whole rectangle in both branches of Action_Render, so Qt need not
    // erase the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
}

void ColorButtonHB::requestRepaint()
{
    // The counter is what repaintRequests() reports; update() itself may merge several requests
    // into one paint.
    ++m_repaints;
    update();
}

void ColorButtonHB::setButtonColor(Color c)
{
    if (pColor == c)
        return;
    pColor = c;
    requestRepaint();
}

void ColorButtonHB::setBorderColor(Color c)
{
    if (pBorderColor == c)
        return;
    pBorderColor = c;
    requestRepaint();
}

void ColorButtonHB::setHasBorder(bool on)
{
    if (pHasBorder == on)
        return;
    pHasBorder = on;
    requestRepaint();
}

void ColorButtonHB::mousePressEvent(QMouseEvent* e)
{
    // Ignoring the press lets it pass on to the parent, and no press state is set.
    if (!isEnabled()) {
        e->ignore();
        return;
    }
    EventGuard::run([&] {
        pIsButtonDown = true;
        // No move arrives for a click that does not move, so the accepted press (inside the button) sets
        // the inside flag; otherwise a still click would raise nothing.
        pIsInside = true;
        requestRepaint();
    });
    e->accept();
}

void ColorButtonHB::mouseMoveEvent(QMouseEvent* e)
{
    EventGuard::run([&] {
        // The hit test is the picture button's, so both buttons count the right and bottom edges
        // as inside.
        const bool inside = ImageButtonHB::isInsidePoint(size(), e->position().x(), e->position().y());
        if (inside == pIsInside)
            return;
        pIsInside = inside;
        // Crossing the edge changes the drawing only while pressed, since the dark overlay needs
        // both flags.
        if (pIsButtonDown)
            requestRepaint();
    });
}

void ColorButtonHB::mouseReleaseEvent(QMouseEvent*)
{
    EventGuard::run([&] {
        // A release outside returns here, so no Action is raised for it.
        if (!pIsInside)
            return;
        pIsButtonDown = false;
        emit Action();
        requestRepaint();
    });
}

void ColorButtonHB::paintEvent(QPaintEvent*)
{
    EventGuard::run([&] {
        QPainter painter(this);
        Action_Render(painter);
    });
}

void ColorButtonHB::Action_Render(QPainter& g)
{
    const QRectF all(0, 0, width(), height());
    // The painter may come from a caller, so its opacity, pen and brush are restored at the end.
    g.save();
    if (!isEnabled()) {
        g.setOpacity(0.25);
        g.fillRect(all, pColor.toQColor());
    } else {
        g.fillRect(all, pColor.toQColor());
        if (pIsButtonDown && pIsInside)
            g.fillRect(all, Color(0, 0, 0, 204).toQColor());
    }
    if (pHasBorder) {
        g.setPen(QPen(pBorderColor.toQColor(), 1));
        g.setBrush(Qt::NoBrush);
        // The half-unit offset puts a one-unit pen on pixel centres; a 20 by 20 button gets a
        // rectangle from 0.5 to 19.5, fully inside its bounds.
        g.drawRect(QRectF(0.5, 0.5, width() - 1.0, height() - 1.0));
    }
    g.restore();
}
