// Text measurement with the system's fonts.
#include "QtTextMetrics.h"

#include <QFontDatabase>
#include <QGlyphRun>
#include <QHash>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>

namespace {

// What makes two fonts measure alike: the settings qfont reads, the size as the whole pixels it becomes.
struct FontKey {
    QString face;
    int pixels = 0;
    bool bold = false;
    bool italic = false;
    double spacing = 0.0;

    bool operator==(const FontKey&) const = default;
};

struct FontKeyHash {
    size_t operator()(const FontKey& k) const
    {
        size_t h = qHash(k.face);
        h = h * 31 + size_t(k.pixels);
        h = h * 31 + size_t(k.bold) * 2 + size_t(k.italic);
        return h * 31 + std::hash<double>()(k.spacing);
    }
};

// Fonts in use at once are few; a document that cycles through more than this starts the cache afresh.
constexpr size_t kFontCacheLimit = 256;

} // namespace

int QtTextMetrics::pixelSize(double points)
{
    if (!(points > 0)) // also catches NaN
        points = kSystemTextSize;
    const double px = std::round(points); // halves away from zero
    return int(std::clamp(px, 1.0, double(kMaxPixelSize)));
}

QFont QtTextMetrics::qfont(const Font& font)
{
    const QString face = font.face.trimmed();
    QFont f;
    if (face.isEmpty() || face.compare(QLatin1String("System"), Qt::CaseInsensitive) == 0
        || face.compare(QLatin1String("SmallSystem"), Qt::CaseInsensitive) == 0)
        f = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    else
        f = QFont(face);
    f.setPixelSize(pixelSize(font.size));
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(true);
    const double spacing = std::isfinite(font.characterSpacing) ? font.characterSpacing : 0.0;
    f.setLetterSpacing(QFont::AbsoluteSpacing, std::clamp(spacing, -double(kMaxPixelSize), double(kMaxPixelSize)));
    return f;
}

namespace {

struct CachedFont {
    explicit CachedFont(const QFont& f) : font(f), metrics(f) {}
    QFont font;
    QFontMetricsF metrics;
    // Each character's advance measured alone, in 64ths of a point; filled as characters are met.
    mutable QHash<char16_t, int32_t> alone;
};

const CachedFont& cachedEntry(const TextMetrics::Font& font)
{
    // Per thread: fonts and their metrics belong to the thread that made them.
    thread_local std::unordered_map<FontKey, std::unique_ptr<CachedFont>, FontKeyHash> cache;
    // The spacing as qfont takes it, so that every NaN finds the same entry.
    const double spacing = std::isfinite(font.characterSpacing) ? font.characterSpacing : 0.0;
    FontKey key{font.face, QtTextMetrics::pixelSize(font.size), font.bold, font.italic, spacing};
    if (const auto it = cache.find(key); it != cache.end())
        return *it->second;
    if (cache.size() >= kFontCacheLimit)
        cache.clear();
    auto entry = std::make_unique<CachedFont>(QtTextMetrics::qfont(font));
    return *cache.emplace(std::move(key), std::move(entry)).first->second;
}

} // namespace

const QFontMetricsF& QtTextMetrics::fontMetrics(const Font& font)
{
    return cachedEntry(font).metrics;
}

const QFont& QtTextMetrics::cachedFont(const Font& font)
{
    return cachedEntry(font).font;
}

double QtTextMetrics::measureAscent(const Font& font) const
{
    return fontMetrics(font).ascent();
}

double QtTextMetrics::measureHeight(const Font& font) const
{
    return fontMetrics(font).lineSpacing();
}

double QtTextMetrics::measureWidth(const Font& font, QStringView text) const
{
    if (text.isEmpty())
        return 0.0;
    return fontMetrics(font).horizontalAdvance(text.toString());
}

namespace {

// Characters whose shaping stays inside one character and its neighbours' kerning: spaces, ASCII, Latin,
// spacing modifiers, Greek and Cyrillic without combining marks, and the general punctuation that is
// neither a format control nor a space of another width. Soft hyphens, controls, marks and every other
// script are measured piece by piece.
bool simpleCharacter(char16_t c)
{
    if (c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0xAD)
        return false;
    if (c < 0x300)
        return true;
    if (c >= 0x370 && c < 0x530)
        return c < 0x483 || c > 0x489;
    return (c >= 0x2010 && c <= 0x2027) || (c >= 0x2030 && c <= 0x205E);
}

// `x` points as a whole number of 64ths, or false when it is not one (the arithmetic would not be exact).
bool in64ths(double x, int32_t& out)
{
    const double v = x * 64;
    if (!(std::fabs(v) < double(1 << 30)) || v != std::round(v))
        return false;
    out = int32_t(v);
    return true;
}

} // namespace

bool QtTextMetrics::measurePieces(const Font& font, QStringView text, Pieces& pieces) const
{
    if (text.isEmpty())
        return true;
    for (const QChar c : text) {
        if (!simpleCharacter(c.unicode()))
            return false;
    }
    const CachedFont& entry = cachedEntry(font);
    QTextLayout layout(text.toString(), entry.font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    if (!line.isValid())
        return false;
    const QList<QGlyphRun> runs = layout.glyphRuns();
    // One face and one glyph per character: no fallback face, no ligature, no decomposition.
    if (runs.size() != 1 || runs.front().glyphIndexes().size() != text.size())
        return false;
    const QList<QPointF> positions = runs.front().positions();
    if (positions.size() != text.size())
        return false;
    pieces.start.resize(size_t(text.size()));
    pieces.alone.resize(size_t(text.size()));
    const double origin = positions.front().x();
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!in64ths(positions[i].x() - origin, pieces.start[size_t(i)]))
            return false;
        const char16_t c = text[i].unicode();
        auto it = entry.alone.constFind(c);
        if (it == entry.alone.constEnd()) {
            int32_t alone = 0;
            if (!in64ths(entry.metrics.horizontalAdvance(QString(QChar(c))), alone))
                return false;
            it = entry.alone.insert(c, alone);
        }
        pieces.alone[size_t(i)] = *it;
    }
    return true;
}
