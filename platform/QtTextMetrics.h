// Text measurement with the fonts installed on the system, through Qt's font metrics.
#pragma once

#include "TextMetrics.h"

#include <QFont>
#include <QFontMetricsF>

class QtTextMetrics : public TextMetrics {
public:
    // Font sizes are whole pixels; a size is rounded to the nearest one and kept between 1 and this.
    static constexpr int kMaxPixelSize = 16384;

    // The Qt font for `font`, sized in pixels (one point is one pixel) and never with Qt's point sizes.
    // Face names resolve through fontconfig ("Arial" to Liberation Sans, "Times New Roman" to Liberation
    // Serif); the empty name, "System" and "SmallSystem" give the system's general font. Advances are
    // unhinted, so a width grows in proportion to the size. The character spacing is Qt's absolute
    // letter spacing, which adds the amount after every character, the last one included.
    static QFont qfont(const Font& font);
    // The whole pixel size that `points` gives: the system size for 0 or below, at least 1.
    static int pixelSize(double points);

    // The font metrics of `font`, made once per thread for each face, pixel size, style and spacing: building
    // a QFont and resolving it costs far more than the measurement itself.
    static const QFontMetricsF& fontMetrics(const Font& font);
    // The same as qfont(font), from that cache.
    static const QFont& cachedFont(const Font& font);

protected:
    double measureAscent(const Font& font) const override;
    double measureHeight(const Font& font) const override;
    double measureWidth(const Font& font, QStringView text) const override;
    // Shapes the text once. Only simple alphabetic text of one face qualifies (Latin, Greek and Cyrillic
    // letters, digits, punctuation and spaces, one glyph per character): there a piece measures as the
    // advances inside it, each kerned towards its right neighbour, plus the last character's own advance.
    bool measurePieces(const Font& font, QStringView text, Pieces& pieces) const override;
};
