// Text measurement with the system's fonts.
#include "QtTextMetrics.h"

#include <QFontDatabase>
#include <QGlyphRun>
#include <QHash>
#include <QTextLayout>
#if defined(__SSE2__) && defined(__x86_64__)
#include <emmintrin.h>
#endif
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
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

} // namespace

struct QtTextMetrics::CachedFontEntry {
    explicit CachedFontEntry(const QFont& f) : font(f), metrics(f) {}
    QFont font;
    QFontMetricsF metrics;
    // Each character's advance measured alone, in 64ths of a point; filled as characters are met.
    mutable QHash<char16_t, int32_t> alone;
    // A space's advance when the character follows it, kerning included, in 64ths of a point.
    mutable QHash<char16_t, int32_t> spaceBefore;
    // Both for the ASCII characters, where most text stays; kUnknown until met.
    static constexpr int32_t kUnknown = std::numeric_limits<int32_t>::min();
    mutable std::array<int32_t, 128> asciiAlone = filled();
    mutable std::array<int32_t, 128> asciiSpaceBefore = filled();

    static std::array<int32_t, 128> filled()
    {
        std::array<int32_t, 128> a;
        a.fill(kUnknown);
        return a;
    }

    // The words of this look the shaping cache holds (see there): a word with the spaces after it, the
    // starts of its characters and when it was last used, found by its text without copying it.
    struct ShapedWord {
        // Room for at least kCopy starts, so that a short word's are copied as a block of fixed size;
        // the first `length` are the word's.
        static constexpr size_t kCopy = 16;
        std::vector<int32_t> starts;
        size_t length = 0;
        uint64_t used = 0;
    };
    // A word whose hash was taken while its end was looked for.
    struct HashedWord {
        QStringView text;
        size_t hash;
    };
    struct WordHash {
        using is_transparent = void;
        // Words are short: the units are taken four at a time as 64-bit blocks, at least two blocks (the
        // last one filled with zeros), inline, instead of a call per lookup.
        static constexpr uint64_t kStart = 1469598103934665603ull;
        static uint64_t block(uint64_t h, uint64_t units) { return (h ^ units) * 0x9E3779B97F4A7C15ull; }
        static size_t finish(uint64_t h, qsizetype size)
        {
            h ^= uint64_t(size) * 0xFF51AFD7ED558CCDull;
            return size_t(h ^ (h >> 31));
        }
        size_t operator()(QStringView word) const noexcept
        {
            uint64_t h = kStart;
            const qsizetype n = word.size();
            for (qsizetype i = 0; i < std::max<qsizetype>(n, 8); i += 4) {
                uint64_t units = 0;
                for (qsizetype k = 0; k < 4 && i + k < n; ++k)
                    units |= uint64_t(word[i + k].unicode()) << (16 * k);
                h = block(h, units);
            }
            return finish(h, n);
        }
        size_t operator()(const HashedWord& word) const noexcept { return word.hash; }
    };
    struct WordEqual {
        using is_transparent = void;
        bool operator()(QStringView a, QStringView b) const noexcept
        {
            return a.size() == b.size()
                   && std::memcmp(a.utf16(), b.utf16(), size_t(a.size()) * sizeof(char16_t)) == 0;
        }
        bool operator()(const HashedWord& a, QStringView b) const noexcept { return (*this)(a.text, b); }
        bool operator()(QStringView a, const HashedWord& b) const noexcept { return (*this)(a, b.text); }
    };
    mutable std::unordered_map<QString, ShapedWord, WordHash, WordEqual> words;
    // Whether the shaping cache counts this look among those holding words.
    mutable bool holdsWords = false;
    // When the font cache last handed this look out, by its clock.
    uint64_t used = 0;
};

namespace {

using CachedFont = QtTextMetrics::CachedFontEntry;

// The look the shaping cache should let go of with all its words: its font is leaving the font cache.
void forgetWords(const CachedFont& look);

const CachedFont& cachedEntry(const TextMetrics::Font& font)
{
    // Per thread: fonts and their metrics belong to the thread that made them. Each use stamps its entry
    // with the cache's clock; once the cache is full, a new font takes the place of the least recently used
    // one, whose words leave with it. An entry handed out stays valid until a call here makes a new font:
    // every caller is done with it before it asks for another.
    thread_local std::unordered_map<FontKey, std::unique_ptr<CachedFont>, FontKeyHash> cache;
    thread_local uint64_t clock = 0;
    // The spacing as qfont takes it, so that every NaN finds the same entry.
    const double spacing = std::isfinite(font.characterSpacing) ? font.characterSpacing : 0.0;
    FontKey key{font.face, QtTextMetrics::pixelSize(font.size), font.bold, font.italic, spacing};
    if (const auto it = cache.find(key); it != cache.end()) {
        it->second->used = ++clock;
        return *it->second;
    }
    if (cache.size() >= QtTextMetrics::kFontCacheLimit) {
        const auto oldest = std::min_element(cache.begin(), cache.end(), [](const auto& a, const auto& b) {
            return a.second->used < b.second->used;
        });
        // Words shaped with a font that is gone would only hold memory.
        forgetWords(*oldest->second);
        cache.erase(oldest);
    }
    auto entry = std::make_unique<CachedFont>(QtTextMetrics::qfont(font));
    entry->used = ++clock;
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

namespace {

// Where each character of `text` begins when it is shaped as one line, in 64ths (the first at 0); false
// unless the text shapes in one face with one glyph per character at whole 64ths.
thread_local size_t t_shapings = 0;

bool shapeStarts(const CachedFont& entry, QStringView text, std::vector<int32_t>& starts)
{
    ++t_shapings;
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
    starts.resize(size_t(text.size()));
    const double origin = positions.front().x();
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!in64ths(positions[i].x() - origin, starts[size_t(i)]))
            return false;
    }
    return true;
}

// The shaping of words kept across measurements: a word with the spaces after it, shaped once per look,
// gives the starts of its characters wherever it stands in a text, and the advance of a space before a
// character is shaped once per look and character. Kerning acts between neighbours, so a text's starts are
// its words' starts laid end to end, each space advanced by what it measures before the next word's first
// character; a kerning pair with the space (" T", "f ") is so taken as the whole text's shaping takes it.
// Each look (font entry) holds its own words; a use only stamps the word with the cache's clock, so a
// lookup touches nothing but the word. Once the words pass the budget, the least recently used leave
// together, down to seven eighths of it, which keeps the sorting that finds them rare.
class ShapingCache {
public:
    // The memory the cached words may take on each thread that measures, their keys included.
    static constexpr size_t kBudgetBytes = size_t(8) << 20;

    const CachedFont::ShapedWord* find(const CachedFont& look, const CachedFont::HashedWord& word)
    {
        const auto it = look.words.find(word);
        if (it == look.words.end())
            return nullptr;
        it->second.used = ++clock;
        return &it->second;
    }

    const CachedFont::ShapedWord& add(const CachedFont& look, QStringView word, std::vector<int32_t> starts)
    {
        if (!look.holdsWords) {
            look.holdsWords = true;
            looks.push_back(&look);
        }
        const auto [it, added] = look.words.try_emplace(word.toString());
        it->second.used = ++clock;
        if (!added)
            bytes -= cost(it->first, it->second);
        else
            ++count;
        it->second.length = starts.size();
        it->second.starts = std::move(starts);
        if (it->second.starts.size() < CachedFont::ShapedWord::kCopy)
            it->second.starts.resize(CachedFont::ShapedWord::kCopy);
        bytes += cost(it->first, it->second);
        if (bytes > kBudgetBytes)
            evict();
        return it->second;
    }

    // Lets go of every word of `look`, which then holds none.
    void forget(const CachedFont& look)
    {
        if (!look.holdsWords)
            return;
        for (const auto& [word, shaped] : look.words)
            bytes -= cost(word, shaped);
        count -= look.words.size();
        look.words.clear();
        look.holdsWords = false;
        looks.erase(std::find(looks.begin(), looks.end(), &look));
    }

    size_t size() const { return count; }
    size_t usedBytes() const { return bytes; }
    void clear()
    {
        for (const CachedFont* look : looks) {
            look->words.clear();
            look->holdsWords = false;
        }
        looks.clear();
        count = 0;
        bytes = 0;
    }

private:
    using Word = std::pair<const QString, CachedFont::ShapedWord>;

    // The word, its index node and the heap blocks of its text and starts.
    static size_t cost(const QString& word, const CachedFont::ShapedWord& shaped)
    {
        return sizeof(Word) + 4 * sizeof(void*) + 32 + size_t(word.size()) * 2 + 32
               + shaped.starts.capacity() * sizeof(int32_t);
    }

    // Drops the least recently used words until they take seven eighths of the budget; the word used last
    // always stays.
    void evict()
    {
        struct Use {
            uint64_t used;
            const CachedFont* look;
            decltype(CachedFont::words)::iterator word;
        };
        std::vector<Use> uses;
        uses.reserve(count);
        for (const CachedFont* look : looks) {
            for (auto it = look->words.begin(); it != look->words.end(); ++it)
                uses.push_back(Use{it->second.used, look, it});
        }
        std::sort(uses.begin(), uses.end(), [](const Use& a, const Use& b) { return a.used < b.used; });
        const size_t target = kBudgetBytes - kBudgetBytes / 8;
        for (size_t i = 0; i + 1 < uses.size() && bytes > target; ++i) {
            bytes -= cost(uses[i].word->first, uses[i].word->second);
            uses[i].look->words.erase(uses[i].word);
            --count;
        }
    }

    // The looks that hold words; a look leaves when the cache is cleared or its font leaves the font cache.
    std::vector<const CachedFont*> looks;
    uint64_t clock = 0;
    size_t count = 0;
    size_t bytes = 0;
};

ShapingCache& shapingCache()
{
    // Per thread, as the fonts it shapes with.
    thread_local ShapingCache cache;
    return cache;
}

void forgetWords(const CachedFont& look)
{
    shapingCache().forget(look);
}

} // namespace

QtTextMetrics::ShapingCacheState QtTextMetrics::shapingCacheState()
{
    const ShapingCache& cache = shapingCache();
    return {cache.size(), cache.usedBytes(), ShapingCache::kBudgetBytes, t_shapings};
}

void QtTextMetrics::clearShapingCache()
{
    shapingCache().clear();
}

bool QtTextMetrics::measurePieces(const Font& font, QStringView text, Pieces& pieces) const
{
    if (text.isEmpty())
        return true;
    for (const QChar c : text) {
        if (!simpleCharacter(c.unicode()))
            return false;
    }
    const CachedFont& entry = cachedEntry(font);
    pieces.start.resize(size_t(text.size()));
    pieces.alone.resize(size_t(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 128 && entry.asciiAlone[c] != CachedFont::kUnknown) {
            pieces.alone[size_t(i)] = entry.asciiAlone[c];
            continue;
        }
        auto it = entry.alone.constFind(c);
        if (it == entry.alone.constEnd()) {
            int32_t alone = 0;
            if (!in64ths(entry.metrics.horizontalAdvance(QString(QChar(c))), alone))
                return false;
            it = entry.alone.insert(c, alone);
        }
        if (c < 128)
            entry.asciiAlone[c] = *it;
        pieces.alone[size_t(i)] = *it;
    }
    if (!wordStarts(entry, text, pieces.start))
        return shapeStarts(entry, text, pieces.start);
    return true;
}

namespace {

// Where the word that starts at `begin` ends, its spaces after it included, and its hash as WordHash takes
// it; the text's first word also takes the spaces it begins with.
qsizetype wordEnd(const char16_t* units, qsizetype n, qsizetype begin, size_t& hash)
{
    using Hash = QtTextMetrics::CachedFontEntry::WordHash;
#if defined(__SSE2__) && defined(__x86_64__)
    // A word of at most eight units, its spaces included, found in one load without a test per unit: the
    // length of the words of a text is a pattern no branch predicts.
    if (begin + 8 <= n && units[begin] != u' ') {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + begin));
        const unsigned spaces = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi16(v, _mm_set1_epi16(' '))));
        const unsigned others = ~spaces & 0xFFFFu;
        // The first space, then the first unit after it that is none: both inside the eight.
        const unsigned afterFirst = spaces == 0 ? 0 : others >> unsigned(__builtin_ctz(spaces));
        if (afterFirst != 0) {
            const unsigned length = (unsigned(__builtin_ctz(spaces)) + unsigned(__builtin_ctz(afterFirst))) / 2;
            alignas(16) static constexpr uint16_t kKeep[16] = {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF,
                                                               0xFFFF, 0xFFFF, 0,      0,      0,      0,
                                                               0,      0,      0,      0};
            const __m128i word =
                _mm_and_si128(v, _mm_loadu_si128(reinterpret_cast<const __m128i*>(kKeep + 8 - length)));
            uint64_t h = Hash::block(Hash::kStart, uint64_t(_mm_cvtsi128_si64(word)));
            h = Hash::block(h, uint64_t(_mm_cvtsi128_si64(_mm_unpackhi_epi64(word, word))));
            hash = Hash::finish(h, qsizetype(length));
            return begin + qsizetype(length);
        }
    }
#endif
    qsizetype end = begin;
    while (end < n && units[end] == u' ')
        ++end;
    while (end < n && units[end] != u' ')
        ++end;
    while (end < n && units[end] == u' ')
        ++end;
    hash = Hash{}(QStringView(units + begin, end - begin));
    return end;
}

} // namespace

bool QtTextMetrics::wordStarts(const CachedFontEntry& entry, QStringView text, std::vector<int32_t>& starts)
{
    using Word = CachedFontEntry::ShapedWord;
    // The font entry stands for the look: there is one per face, pixel size, style and spacing.
    ShapingCache& cache = shapingCache();
    const qsizetype n = text.size();
    const char16_t* units = text.utf16();
    int32_t origin = 0;
    qsizetype begin = 0;
    while (begin < n) {
        size_t hash = 0;
        const qsizetype end = wordEnd(units, n, begin, hash);
        const QStringView word = text.sliced(begin, end - begin);
        const Word* known = cache.find(entry, CachedFontEntry::HashedWord{word, hash});
        if (known == nullptr) {
            std::vector<int32_t> shaped;
            if (!shapeStarts(entry, word, shaped))
                return false;
            known = &cache.add(entry, word, std::move(shaped));
        }
        const int32_t* from = known->starts.data();
        int32_t* to = starts.data() + begin;
        if (known->length <= Word::kCopy && size_t(begin) + Word::kCopy <= starts.size()) {
            // A block of fixed size, whatever the word's length: what lands past the word is written over
            // by the words after it.
            for (size_t i = 0; i < Word::kCopy; ++i)
                to[i] = origin + from[i];
        } else {
            for (size_t i = 0; i < known->length; ++i)
                to[i] = origin + from[i];
        }
        if (end < n) {
            // The last space's advance before the next word's first character.
            int32_t advance = 0;
            if (!spaceAdvance(entry, units[end], advance))
                return false;
            origin += from[known->length - 1] + advance;
        }
        begin = end;
    }
    return true;
}

bool QtTextMetrics::spaceAdvance(const CachedFontEntry& entry, char16_t next, int32_t& advance)
{
    if (next < 128 && entry.asciiSpaceBefore[next] != CachedFontEntry::kUnknown) {
        advance = entry.asciiSpaceBefore[next];
        return true;
    }
    if (const auto it = entry.spaceBefore.constFind(next); it != entry.spaceBefore.constEnd()) {
        advance = *it;
        return true;
    }
    const QChar pair[2] = {QLatin1Char(' '), QChar(next)};
    std::vector<int32_t> starts;
    if (!shapeStarts(entry, QStringView(pair, 2), starts))
        return false;
    advance = starts[1];
    entry.spaceBefore.insert(next, advance);
    if (next < 128)
        entry.asciiSpaceBefore[next] = advance;
    return true;
}
