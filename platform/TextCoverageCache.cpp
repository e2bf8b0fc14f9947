// Large text painted again from its kept coverage, blended as the raster painter blends a solid fill.
#include "TextCoverageCache.h"

#include <QChar>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QHashFunctions>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QString>
#include <QtGlobal>

#include <algorithm>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <cmath>
#include <cstring>
#include <list>
#include <optional>
#include <unordered_map>
#include <vector>

namespace {

// The text engine splits strings of some thousands of characters into items filled apart; a line's text
// is far shorter than this.
constexpr qsizetype kMaxLength = 1024;
// A string whose box takes more than this share of the budget is drawn directly every time.
constexpr size_t kMaxEntryBytes = TextCoverageCache::kBudgetBytes / 8;
// What an entry costs besides its key's characters and its coverage: list node, map node, bookkeeping.
constexpr size_t kEntryOverhead = 160;

// x × a / 255 on each of the four bytes of x, rounded exactly as the raster painter rounds it.
inline uint byteMul(uint x, uint a)
{
    quint64 t = ((quint64(x) | (quint64(x) << 24)) & 0x00ff00ff00ff00ffULL) * a;
    t = (t + ((t >> 8) & 0x00ff00ff00ff00ffULL) + 0x0080008000800080ULL) >> 8;
    t &= 0x00ff00ff00ff00ffULL;
    return uint(t) | uint(t >> 24);
}

struct Key {
    QString family;
    QString text;
    int pixelSize = 0;
    int weight = 0;
    int style = 0;
    double letterSpacing = 0;
    int spacingType = 0;
    double wordSpacing = 0;
    int stretch = 0;
    int hinting = 0;
    int strategy = 0;
    bool kerning = false;
    bool antialias = false;
    // For a string cut by the surface's edge: the surface's size and where the string is drawn on it.
    QSize device;
    QPoint origin;

    bool operator==(const Key& o) const
    {
        return pixelSize == o.pixelSize && weight == o.weight && style == o.style && device == o.device &&
               origin == o.origin &&
               letterSpacing == o.letterSpacing && spacingType == o.spacingType && wordSpacing == o.wordSpacing &&
               stretch == o.stretch && hinting == o.hinting && strategy == o.strategy && kerning == o.kerning &&
               antialias == o.antialias && family == o.family && text == o.text;
    }
};

struct KeyHash {
    size_t operator()(const Key& k) const
    {
        size_t h = qHash(k.text, 0);
        h = qHashMulti(h, k.family, k.pixelSize, k.weight, k.style, k.letterSpacing, k.spacingType, k.wordSpacing,
                       k.stretch, k.hinting, k.strategy, k.kerning, k.antialias, k.device.width(), k.device.height(),
                       k.origin.x(), k.origin.y());
        return h;
    }
};

// The outlines of a string as the font engine hands them out: their fingerprint, and the box of their
// control points (which holds every outline) from the string's baseline origin.
struct Outlines {
    size_t fingerprint = 0;
    QRectF bounds;
};

struct Entry {
    enum class State { Seen, Ready, Direct };
    Key key;
    State state = State::Seen;
    QPoint offset;              // the coverage box's top-left from the baseline origin
    int width = 0;
    int height = 0;
    std::vector<uint8_t> alpha; // width × height coverage values, row by row
    Outlines outlines;          // the outlines the coverage was filled from
    size_t bytes = 0;
};

struct Cache {
    std::list<Entry> entries; // most recently drawn first
    std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> index;
    size_t bytes = 0;
    size_t hits = 0;
    // The last colour drawn and its premultiplied form as the painter fills with it.
    QRgb lastColor = 0;
    QRgb lastPremultiplied = 0;
    bool haveColor = false;

    void account(Entry& e, size_t bytesNow)
    {
        bytes = bytes - e.bytes + bytesNow;
        e.bytes = bytesNow;
    }

    void trim()
    {
        while (bytes > TextCoverageCache::kBudgetBytes && !entries.empty()) {
            Entry& last = entries.back();
            bytes -= last.bytes;
            index.erase(last.key);
            entries.pop_back();
        }
    }
};

Cache& cache()
{
    // Per thread: fonts belong to the thread that uses them, and the prompter draws on threads of its own.
    thread_local Cache c;
    return c;
}

Key keyOf(const QFont& font, bool antialias, QStringView text)
{
    Key k;
    k.family = font.family();
    k.text = text.toString();
    k.pixelSize = font.pixelSize();
    k.weight = int(font.weight());
    k.style = int(font.style());
    k.letterSpacing = font.letterSpacing();
    k.spacingType = int(font.letterSpacingType());
    k.wordSpacing = font.wordSpacing();
    k.stretch = font.stretch();
    k.hinting = int(font.hintingPreference());
    k.strategy = int(font.styleStrategy());
    k.kerning = font.kerning();
    k.antialias = antialias;
    return k;
}

// Whether the text engine shapes `text` as one item of one left-to-right level in the font's own face, so
// that the painter fills all of its glyphs in one pass: Latin and the common and inherited characters
// only, nothing right-to-left or embedding, no tab, separator or object, every character in the face.
bool drawnInOnePass(const QFont& font, QStringView text)
{
    if (text.size() > kMaxLength)
        return false;
    const QRawFont raw = QRawFont::fromFont(font);
    if (!raw.isValid())
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c)) {
            if (i + 1 >= text.size() || !QChar::isLowSurrogate(text[i + 1].unicode()))
                return false;
            c = QChar::surrogateToUcs4(char16_t(c), text[i + 1].unicode());
            ++i;
        } else if (QChar::isLowSurrogate(c)) {
            return false;
        }
        if (c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0x2028 || c == 0x2029 || c == 0xFFFC)
            return false;
        switch (QChar::direction(c)) {
        case QChar::DirL:
        case QChar::DirEN:
        case QChar::DirES:
        case QChar::DirET:
        case QChar::DirCS:
        case QChar::DirWS:
        case QChar::DirON:
        case QChar::DirNSM:
            break;
        default:
            return false;
        }
        const QChar::Script s = QChar::script(c);
        if (s == QChar::Script_Unknown)
            return false;
        if (s > QChar::Script_Common && s != QChar::Script_Latin)
            return false;
        if (!raw.supportsCharacter(uint(c)))
            return false;
    }
    return true;
}

// The outlines of the same glyphs at the same size are not always the same. The font engine loads the
// outlines it fills at the face's design size and scales them down, from a face it shares between sizes;
// the face keeps the fraction of a pixel the last small glyph was loaded at (for the glyph cache of small
// text) and moves every outline loaded later by it (drawing a small text of a face and then a large one
// may move a large glyph's points by a fraction of a pixel). So a kept coverage is only
// used while the outlines it was filled from are the ones the painter would fill now: the path of the
// string, glyphs, places and outlines as the font engine hands them out in one pass as the painter asks
// for them, is fingerprinted.
Outlines outlinesOf(const QFont& font, const QString& text)
{
    QPainterPath path;
    path.addText(QPointF(0, 0), font, text);
    size_t h = qHash(path.elementCount());
    for (int k = 0; k < path.elementCount(); ++k) {
        const QPainterPath::Element e = path.elementAt(k);
        h = qHashMulti(h, e.x, e.y, int(e.type));
    }
    return Outlines{h, path.controlPointRect()};
}

// How far the outlines of a string may move between two fills, with room to spare: by the fraction of a
// pixel above, less than one of the face's design units, which this covers for any face of 16 units or
// more to the em.
double outlineDrift(const QFont& font)
{
    return 4 + double(font.pixelSize()) / 16;
}

// Renders the coverage of `e.key.text` once; the entry becomes Ready, or Direct when the string cannot be
// kept (not drawn in one pass, a colour or bitmap face, too large, or ink reaching the rendered box's edge).
// A string cut by the surface's edge (a key with a device) is rendered onto a picture of the surface's
// size at the same place, so that its outlines are cut where the painter cuts them there.
void render(Entry& e, const QFont& font)
{
    e.state = Entry::State::Direct;
    e.alpha.clear();
    e.width = 0;
    e.height = 0;
    const QString& text = e.key.text;
    if (!drawnInOnePass(font, text))
        return;
    const QFontInfo info(font);
    if (!QFontDatabase::isSmoothlyScalable(info.family(), info.styleName()))
        return;
    const bool cut = !e.key.device.isEmpty();
    QRect box;    // the picture rendered on, from the string's baseline origin
    QRect region; // the part of it the painter may fill, cleared first
    if (cut) {
        e.outlines = outlinesOf(font, text);
        box = QRect(-e.key.origin, e.key.device);
        region = e.outlines.bounds.toAlignedRect().adjusted(-2, -2, 2, 2) & box;
        if (region.isEmpty()) {
            // Outlines wholly off the surface: the painter fills nothing on it.
            e.state = Entry::State::Ready;
            return;
        }
        if (size_t(region.width()) * size_t(region.height()) * 4 > kMaxEntryBytes)
            return;
    } else {
        const QFontMetricsF fm(font);
        const QRectF logical(0, -fm.ascent(), fm.horizontalAdvance(text), fm.ascent() + fm.descent());
        const double margin = 4 + double(font.pixelSize()) / 4;
        box = fm.boundingRect(text).united(logical).adjusted(-margin, -margin, margin, margin).toAlignedRect();
        region = box;
        if (box.isEmpty() || size_t(box.width()) * size_t(box.height()) * 4 > kMaxEntryBytes)
            return;
    }
    // A surface-sized picture is only written within the region: the rest of its memory is never touched.
    QImage image(box.size(), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return;
    const QRect inImage = region.translated(-box.topLeft());
    for (int y = inImage.top(); y <= inImage.bottom(); ++y)
        std::memset(image.scanLine(y) + size_t(inImage.left()) * 4, 0, size_t(inImage.width()) * 4);
    {
        // As the drawing context sets its painter up, moved by whole pixels only.
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, e.key.antialias);
        p.setRenderHint(QPainter::TextAntialiasing, true);
        p.setRenderHint(QPainter::SmoothPixmapTransform, true);
        p.translate(-box.left(), -box.top());
        p.setFont(font);
        p.setPen(QColor(255, 255, 255));
        p.drawText(QPointF(0, 0), text);
    }
    // Opaque white over transparency leaves each pixel's coverage in all four bytes; any other pixel came
    // from a colour glyph. Ink on the box's edge may have been cut off (unless the box is the surface).
    const int w = image.width();
    const int h = image.height();
    int left = w, right = -1, top = h, bottom = -1;
    for (int y = inImage.top(); y <= inImage.bottom(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = inImage.left(); x <= inImage.right(); ++x) {
            const QRgb px = row[x];
            if (px == 0)
                continue;
            const uint a = qAlpha(px);
            if (qRed(px) != int(a) || qGreen(px) != int(a) || qBlue(px) != int(a))
                return;
            if (!cut && (x == 0 || y == 0 || x == w - 1 || y == h - 1))
                return;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    e.state = Entry::State::Ready;
    if (!cut)
        e.outlines = outlinesOf(font, text);
    if (right < left)
        return; // no ink: nothing to draw
    e.width = right - left + 1;
    e.height = bottom - top + 1;
    e.offset = QPoint(box.left() + left, box.top() + top);
    e.alpha.resize(size_t(e.width) * size_t(e.height));
    for (int y = 0; y < e.height; ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(top + y)) + left;
        uint8_t* out = e.alpha.data() + size_t(y) * size_t(e.width);
        for (int x = 0; x < e.width; ++x)
            out[x] = uint8_t(qAlpha(row[x]));
    }
}

// The premultiplied colour the painter fills with for `color`: the painter's own conversion, read back.
QRgb premultipliedFill(Cache& c, QRgb color)
{
    if (c.haveColor && c.lastColor == color)
        return c.lastPremultiplied;
    QImage probe(1, 1, QImage::Format_ARGB32_Premultiplied);
    probe.fill(0);
    {
        QPainter p(&probe);
        p.fillRect(QRect(0, 0, 1, 1), QColor::fromRgba(color));
    }
    c.lastColor = color;
    c.lastPremultiplied = *reinterpret_cast<const QRgb*>(probe.constScanLine(0));
    c.haveColor = true;
    return c.lastPremultiplied;
}

#if defined(__SSE2__)
// x × a / 255 on each 16-bit lane (x and a at most 255), rounded as byteMul rounds it.
inline __m128i laneMul(__m128i x, __m128i a)
{
    const __m128i t = _mm_mullo_epi16(x, a);
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), _mm_set1_epi16(0x80)), 8);
}

// The blend below for four pixels at once, to the same bits: a coverage of 0 leaves the pixel as it is
// (BYTE_MUL(d, 255) is d) and one of 255 gives s (BYTE_MUL(s, 255) is s), and each term is a byte per
// channel, added as whole pixels as the single pixel's sum is.
inline void blendFour(QRgb* d, const uint8_t* cov, QRgb s)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i source = _mm_unpacklo_epi8(_mm_set1_epi32(int(s)), zero); // s twice, 16 bits a channel
    // Each pixel's coverage in its four channels' lanes, two pixels a register.
    uint32_t four;
    std::memcpy(&four, cov, sizeof four);
    const __m128i c8 = _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(four)), zero); // c0 c1 c2 c3 as 16 bits
    const __m128i c32 = _mm_unpacklo_epi16(c8, c8);                             // c0 c0 c1 c1 c2 c2 c3 c3
    const __m128i cLow = _mm_unpacklo_epi32(c32, c32);                          // c0 ×4, c1 ×4
    const __m128i cHigh = _mm_unpackhi_epi32(c32, c32);                         // c2 ×4, c3 ×4
    const __m128i srcLow = laneMul(source, cLow);
    const __m128i srcHigh = laneMul(source, cHigh);
    // 255 − alpha(src) in each pixel's lanes (alpha is each pixel's fourth channel).
    const __m128i full = _mm_set1_epi16(255);
    const __m128i invLow = _mm_sub_epi16(full, _mm_shufflehi_epi16(_mm_shufflelo_epi16(srcLow, 0xFF), 0xFF));
    const __m128i invHigh = _mm_sub_epi16(full, _mm_shufflehi_epi16(_mm_shufflelo_epi16(srcHigh, 0xFF), 0xFF));
    const __m128i dest = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d));
    const __m128i kept = _mm_packus_epi16(laneMul(_mm_unpacklo_epi8(dest, zero), invLow),
                                          laneMul(_mm_unpackhi_epi8(dest, zero), invHigh));
    const __m128i src = _mm_packus_epi16(srcLow, srcHigh);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_add_epi32(src, kept));
}
#endif

// d' = BYTE_MUL(s, c) + BYTE_MUL(d, 255 − alpha(BYTE_MUL(s, c))) over the coverage's pixels inside `area`.
void blend(QImage& target, const QRect& area, QPoint at, const Entry& e, QRgb s)
{
    // Written as the painter writes: into the pixels it holds, without detaching them from a painter
    // drawing on the same image.
    uchar* bits = const_cast<uchar*>(target.constBits());
    const qsizetype stride = target.bytesPerLine();
    const int x0 = area.left();
    const int n = area.width();
    const bool opaque = qAlpha(s) == 255;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        QRgb* d = reinterpret_cast<QRgb*>(bits + stride * y) + x0;
        const uint8_t* a = e.alpha.data() + size_t(y - at.y()) * size_t(e.width) + size_t(x0 - at.x());
        int x = 0;
        while (x < n) {
            // Most of a line's box is empty and much of its ink fully covered: eight at a time.
            if (x + 8 <= n) {
                quint64 eight;
                std::memcpy(&eight, a + x, sizeof eight);
                if (eight == 0) {
                    x += 8;
                    continue;
                }
                if (opaque && eight == ~quint64(0)) {
                    std::fill(d + x, d + x + 8, s);
                    x += 8;
                    continue;
                }
            }
#if defined(__SSE2__)
            if (x + 8 <= n) {
                blendFour(d + x, a + x, s);
                blendFour(d + x + 4, a + x + 4, s);
                x += 8;
                continue;
            }
#endif
            const int end = std::min(n, x + 8);
            for (; x < end; ++x) {
                const uint cov = a[x];
                if (cov == 0)
                    continue;
                const uint src = cov == 255 ? s : byteMul(s, cov);
                d[x] = src + byteMul(d[x], 255 - qAlpha(src));
            }
        }
    }
}

} // namespace

bool TextCoverageCache::fillsOutlines(const QFont& font)
{
    static const int limit = [] {
        const int env = qEnvironmentVariableIntValue("QT_MAX_CACHED_GLYPH_SIZE");
        return env > 0 ? env : 64;
    }();
    return font.pixelSize() > limit;
}

namespace {

// The entry of `key` made most recent, or a new one (Seen) when there is none; `made` tells which.
Entry& entryFor(Cache& c, Key&& key, bool& made)
{
    auto found = c.index.find(key);
    made = found == c.index.end();
    if (made) {
        c.entries.emplace_front();
        Entry& e = c.entries.front();
        e.key = std::move(key);
        c.index.emplace(e.key, c.entries.begin());
        c.account(e, kEntryOverhead + size_t(e.key.text.size() + e.key.family.size()) * 2);
        c.trim();
        // Trimming drops the least recently drawn first, never this entry, the most recent.
        return e;
    }
    c.entries.splice(c.entries.begin(), c.entries, found->second);
    return *found->second;
}

// Makes `e` Ready for the outlines the font engine hands out now, rendering it again if they changed;
// false when the painter must draw the string.
bool ready(Cache& c, Entry& e, const QFont& font, std::optional<size_t>& outlinesNow)
{
    if (e.state == Entry::State::Ready) {
        if (!outlinesNow)
            outlinesNow = outlinesOf(font, e.key.text).fingerprint;
        if (*outlinesNow != e.outlines.fingerprint) {
            // The font engine hands out other outlines than those the coverage was filled from.
            c.account(e, e.bytes - e.alpha.size());
            e.state = Entry::State::Seen;
        }
    }
    if (e.state == Entry::State::Seen) {
        render(e, font);
        c.account(e, e.bytes + e.alpha.size());
        c.trim();
        if (e.state == Entry::State::Ready)
            outlinesNow = e.outlines.fingerprint;
    }
    return e.state == Entry::State::Ready;
}

} // namespace

bool TextCoverageCache::draw(QImage& target, const QRect& clip, QPoint origin, const QFont& font, bool antialias,
                             QStringView text, QRgb color)
{
    if (text.isEmpty() || target.format() != QImage::Format_ARGB32_Premultiplied || !fillsOutlines(font) ||
        font.underline() || font.strikeOut() || font.overline() || font.capitalization() != QFont::MixedCase)
        return false;
    Cache& c = cache();
    bool made = false;
    Entry& e = entryFor(c, keyOf(font, antialias, text), made);
    if (made)
        return false; // seen for the first time: drawn directly, kept if it comes again
    const QRect area = clip & target.rect();
    if (e.state == Entry::State::Ready) {
        // Outlines whose every control point lies well away from the pixels drawn on (further than they
        // ever move) leave those pixels as they are: the painter fills nothing there.
        const double m = outlineDrift(font);
        if (!e.outlines.bounds.translated(origin).adjusted(-m, -m, m, m).intersects(QRectF(area))) {
            ++c.hits;
            return true;
        }
    }
    std::optional<size_t> outlinesNow;
    if (!ready(c, e, font, outlinesNow))
        return false;
    const Entry* kept = &e;
    const QRect ink(origin + e.offset, QSize(e.width, e.height));
    if (e.width > 0 && !target.rect().contains(ink)) {
        // Outlines that cross the surface's edge are cut before they are filled, which changes the coverage
        // of the pixels along the cut: such a string is kept apart for each surface size and place.
        Key cutKey = e.key;
        cutKey.device = target.size();
        cutKey.origin = origin;
        Entry& cut = entryFor(c, std::move(cutKey), made);
        if (made || !ready(c, cut, font, outlinesNow))
            return false;
        kept = &cut;
    }
    const QPoint at = origin + kept->offset;
    const QRect drawn = QRect(at, QSize(kept->width, kept->height)) & area;
    if (!drawn.isEmpty())
        blend(target, drawn, at, *kept, premultipliedFill(c, color));
    ++c.hits;
    return true;
}

size_t TextCoverageCache::bytesInUse()
{
    return cache().bytes;
}

size_t TextCoverageCache::entryCount()
{
    return cache().entries.size();
}

size_t TextCoverageCache::hits()
{
    return cache().hits;
}

void TextCoverageCache::clear()
{
    Cache& c = cache();
    c.index.clear();
    c.entries.clear();
    c.bytes = 0;
}
