// Text measurement with one fixed advance per character.
#include "FixedTextMetrics.h"

#include "Text.h"

namespace {
// Zero, negative and NaN sizes all fall to the system size, because NaN > 0 is false.
double effectiveSize(double size)
{
    return size > 0 ? size : TextMetrics::kSystemTextSize;
}
} // namespace

double FixedTextMetrics::measureAscent(const Font& font) const
{
    return kAscentFactor * effectiveSize(font.size);
}

double FixedTextMetrics::measureHeight(const Font& font) const
{
    return effectiveSize(font.size);
}

double FixedTextMetrics::measureWidth(const Font& font, QStringView text) const
{
    // With size 12, advance factor 0.5 and spacing 1, each character advances 7, so a
    // three-character text measures 21.
    const double advance = effectiveSize(font.size) * m_dAdvanceFactor + font.characterSpacing;
    return double(Text::length(text)) * advance;
}
