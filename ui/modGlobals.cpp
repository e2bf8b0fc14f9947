// Drawing a picture into a whole canvas.
#include "modGlobals.h"

#include "Picture.h"

#include <QPainter>
#include <cmath>

namespace modGlobals {

void DrawGraphicsScaled(QPainter& g, const QSize& size, const Picture* p)
{
    if (p == nullptr || p->isNull())
        return;
    const QTransform toDevice = g.deviceTransform();
    // This is the length of the transformed x unit vector, which rotation does not change. For
    // example, m11 = 2 and m12 = 0 give 2; values below 1 are raised to 1.
    const double pixelsPerPoint = std::max(std::hypot(toDevice.m11(), toDevice.m12()), 1.0);
    const Picture& face = p->bestFor(pixelsPerPoint);
    const QRectF source(0, 0, double(face.width()), double(face.height()));
    // The canvas is compared with the picture's point size, not the face's. A larger face is
    // therefore drawn into the point-sized rectangle.
    if (size.width() == p->width() && size.height() == p->height()) {
        g.drawImage(QRectF(0, 0, double(p->width()), double(p->height())), face.image(), source);
        return;
    }
    // Saving and restoring keeps the smoothing hint from leaking into the caller's painter.
    g.save();
    g.setRenderHint(QPainter::SmoothPixmapTransform);
    g.drawImage(QRectF(0, 0, size.width(), size.height()), face.image(), source);
    g.restore();
}

} // namespace modGlobals
