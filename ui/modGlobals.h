// Shared drawing helper of the logo canvases (start-up options, splash and About windows).
#pragma once

#include <QSize>

class Picture;
class QPainter;

namespace modGlobals {

// Paints `p` into the whole canvas of `size`: unscaled at (0, 0) when the sizes are equal, else stretched
// without keeping the aspect ratio. Nothing for no picture. A picture with scale representations draws the
// one that suits the surface.
void DrawGraphicsScaled(QPainter& g, const QSize& size, const Picture* p);

} // namespace modGlobals
