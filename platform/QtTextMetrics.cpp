// Text measurement with the system's fonts.
#include "QtTextMetrics.h"

#include <QFontDatabase>
#include <QHash>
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
