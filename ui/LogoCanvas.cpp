// The logo canvas: the picture drawn through the shared scaled drawing.
#include "LogoCanvas.h"

#include "EventGuard.h"
#include "modGlobals.h"

#include <QPainter>

LogoCanvas::LogoCanvas(QWidget* parent, std::function<const Picture*()> picture)
    : QWidget(parent)
    , m_picture(std::move(picture))
{
    setFocusPolicy(Qt::NoFocus);
}

void LogoCanvas::paintEvent(QPaintEvent*)
{
    EventGuard::run([this] {
        QPainter painter(this);
        modGlobals::DrawGraphicsScaled(painter, size(), m_picture ? m_picture() : nullptr);
    });
}
