// A colour with a transparency byte.
#include "Color.h"

#include <algorithm>

namespace {
// Clamps before narrowing, so 300 gives 255 and -5 gives 0 instead of wrapping round to 44 and
// 251.
uint8_t clampByte(int64_t v)
{
    return uint8_t(std::clamp<int64_t>(v, 0, 255));
}
} // namespace

Color Color::fromComponents(int64_t red, int64_t green, int64_t blue, int64_t transparency)
{
    return Color(clampByte(red), clampByte(green), clampByte(blue), clampByte(transparency));
}

Color Color::fromQColor(const QColor& c)
{
    const QColor rgb = c.toRgb();
    // Qt alpha 255 (opaque) becomes transparency 0, and alpha 64 becomes 191.
    return Color(uint8_t(rgb.red()), uint8_t(rgb.green()), uint8_t(rgb.blue()), uint8_t(255 - rgb.alpha()));
}
