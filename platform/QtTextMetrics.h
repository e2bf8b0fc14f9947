// Text measurement with the fonts installed on the system, through Qt's font metrics.
#pragma once

#include "TextMetrics.h"

#include <QFont>
#include <QFontMetricsF>
#include <cstddef>
#include <vector>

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

    // The fonts each thread keeps at most; past them, the least recently used font goes, and the shaping
    // cache's words of its look with it.
    static constexpr size_t kFontCacheLimit = 256;

    // The font metrics of `font`, made once per thread for each face, pixel size, style and spacing: building
    // a QFont and resolving it costs far more than the measurement itself.
    static const QFontMetricsF& fontMetrics(const Font& font);
    // The same as qfont(font), from that cache.
    static const QFont& cachedFont(const Font& font);

    // The words the shaping cache of the calling thread holds, the memory they take and its budget, and
    // how many texts (words, a space and its neighbour, whole texts) the thread has shaped so far.
    struct ShapingCacheState {
        size_t words = 0;
        size_t bytes = 0;
        size_t budget = 0;
        size_t shapings = 0;
    };
    static ShapingCacheState shapingCacheState();
    static void clearShapingCache();

    struct CachedFontEntry;

protected:
    double measureAscent(const Font& font) const override;
    double measureHeight(const Font& font) const override;
    double measureWidth(const Font& font, QStringView text) const override;
    // Shapes the text once. Only simple alphabetic text of one face qualifies (Latin, Greek and Cyrillic
    // letters, digits, punctuation and spaces, one glyph per character): there a piece measures as the
    // advances inside it, each kerned towards its right neighbour, plus the last character's own advance.
    // Each word is shaped once per look and kept (see the shaping cache); a text whose words or spaces do
    // not shape as one glyph per character is shaped whole.
    bool measurePieces(const Font& font, QStringView text, Pieces& pieces) const override;

private:
    // The starts of the text's characters from its words' cached shaping; false when a word or a space
    // cannot be shaped alone, and the text must be shaped whole.
    static bool wordStarts(const CachedFontEntry& entry, QStringView text, std::vector<int32_t>& starts);
    static bool spaceAdvance(const CachedFontEntry& entry, char16_t next, int32_t& advance);
};
