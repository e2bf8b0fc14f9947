// Drawing of the logo at its own size.
#include "LogoShape.h"

#include "EventGuard.h"
#include "Picture.h"
#include "PictureResources.h"
#include "modGlobals.h"

#include <QPainter>

LogoShape::LogoShape(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void LogoShape::paintEvent(QPaintEvent*)
{
    EventGuard::run([this] {
        const auto logo = HOME_Logo();
        // Without a logo picture nothing is drawn and the control stays unpainted.
        if (logo == nullptr)
            return;
        QPainter painter(this);
        // The target size is the picture's own width and height, truncated to int.
        modGlobals::DrawGraphicsScaled(painter, QSize(int(logo->width()), int(logo->height())), logo.get());
    });
}
