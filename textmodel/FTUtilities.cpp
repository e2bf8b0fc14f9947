// Shared helpers of the formatted-text model.
#include "FTUtilities.h"

#include "FTStyleRun.h"
#include "RuntimeException.h"
#include "Text.h"
#include "TextMetrics.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStringList>
#include <QStyleHints>
#include <QTextStream>
#include <algorithm>
#include <bit>
#include <cmath>

namespace FTUtilities {

namespace {

uint64_t bits(double value)
{
    return std::bit_cast<uint64_t>(value);
}

void mix(size_t& seed, uint64_t value)
{
    // Folds one value into the seed using its own bits and shifted copies of the seed, so the
    // order of the calls changes the result.
    seed ^= size_t(value) + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

} // namespace

bool ParagraphAttributes::sameAs(const ParagraphAttributes& other) const
{
    // Comparing bits instead of values keeps this consistent with hash(), which mixes the same
    // bits: records equal here always hash alike, and a NaN field still matches itself.
    return alignment == other.alignment && bits(lineSpacing) == bits(other.lineSpacing)
           && paragraphStyle == other.paragraphStyle && bits(afterSpace) == bits(other.afterSpace)
           && bits(beforeSpace) == bits(other.beforeSpace) && bits(firstIndent) == bits(other.firstIndent)
           && bits(leftMargin) == bits(other.leftMargin) && bits(rightMargin) == bits(other.rightMargin)
           && backgroundColor.rgba() == other.backgroundColor.rgba() && pageBreak == other.pageBreak;
}

size_t ParagraphAttributes::hash() const
{
    size_t seed = 0;
    mix(seed, uint64_t(alignment));
    mix(seed, bits(lineSpacing));
    mix(seed, uint64_t(paragraphStyle));
    mix(seed, bits(afterSpace));
    mix(seed, bits(beforeSpace));
    mix(seed, bits(firstIndent));
    mix(seed, bits(leftMargin));
    mix(seed, bits(rightMargin));
    // The colour is shifted left one bit and the page-break flag fills the freed low bit, so both
    // go in with one mix.
    mix(seed, uint64_t(backgroundColor.rgba()) << 1 | uint64_t(pageBreak));
    return seed;
}

const std::shared_ptr<const ParagraphAttributes>& ParagraphAttributes::initialRecord()
{
    // A function-local static is built once, on first use, even under concurrent calls, and every
    // caller gets the same pointer.
    static const std::shared_ptr<const ParagraphAttributes> record = std::make_shared<const ParagraphAttributes>();
    return record;
}

std::shared_ptr<const ParagraphAttributes> ParagraphAttributesTable::share(const ParagraphAttributes& value)
{
    // The transparent Hash and Equal let the lookup take the plain record, so a hit allocates
    // nothing.
    const auto it = entries.find(value);
    if (it != entries.end())
        return *it;
    // Pruning happens only here, just before an insertion, never on a hit.
    if (entries.size() >= pruneAt)
        prune();
    auto entry = std::make_shared<const ParagraphAttributes>(value);
    entries.insert(entry);
    return entry;
}

void ParagraphAttributesTable::prune()
{
    // A use count of one means only the table holds the record. Example: 64 entries with 20 in use
    // leave 20 and pruneAt max(64, 40) = 64; with 50 in use, pruneAt becomes 100.
    std::erase_if(entries, [](const Entry& e) { return e.use_count() == 1; });
    // The table may grow to twice what is in use before it is pruned again.
    pruneAt = std::max<size_t>(64, entries.size() * 2);
}

void IndexSet::insert(int64_t index)
{
    if (index < 0)
        return;
    // Example: index 70 lands in word 1 at bit 6; the vector grows to two words, filled with
    // zeros.
    const size_t word = size_t(index) / 64;
    if (word >= words.size())
        words.resize(word + 1, 0);
    const uint64_t bit = uint64_t(1) << (size_t(index) % 64);
    // The bit is tested first, so inserting an index twice leaves count unchanged.
    if ((words[word] & bit) == 0) {
        words[word] |= bit;
        ++count;
    }
}

void IndexSet::erase(int64_t index)
{
    // The contains check also covers negative indexes and words never allocated; the vector is
    // never shrunk.
    if (!contains(index))
        return;
    words[size_t(index) / 64] &= ~(uint64_t(1) << (size_t(index) % 64));
    --count;
}

bool IndexSet::contains(int64_t index) const
{
    return index >= 0 && size_t(index) / 64 < words.size()
           && (words[size_t(index) / 64] >> (size_t(index) % 64) & 1) != 0;
}

void IndexSet::clear()
{
    words.clear();
    count = 0;
}

std::vector<int64_t> IndexSet::keys() const
{
    std::vector<int64_t> result;
    result.reserve(count);
    // Each word is scanned from its lowest set bit, clearing it in turn, and the scan stops once
    // count indexes are found.
    for (size_t w = 0; w < words.size() && result.size() < count; ++w) {
        for (uint64_t bits = words[w]; bits != 0; bits &= bits - 1)
            result.push_back(int64_t(w * 64 + size_t(std::countr_zero(bits))));
    }
    return result;
}

// Starts at 0, so the first identifier handed out is 1.
std::atomic<int64_t> nextID{0};

int64_t getNewID()
{
    int64_t last = nextID.load();
    int64_t next;
    do {
        // Example: a last value of 2147483647, or any negative value, gives 1; otherwise last + 1.
        // On a lost race, compare_exchange_weak reloads last and the loop retries.
        next = (last >= 2147483647 || last < 0) ? 1 : last + 1;
    } while (!nextID.compare_exchange_weak(last, next));
    return next;
}

double getScaledLength(double length, double scale, double unitsPerInch)
{
    // Example: 0.5 inch at 72 units per inch and scale 2 gives 72.
    return (length * unitsPerInch) * scale;
}

QString booleanToString(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

bool stringToBoolean(const QString& text)
{
    // Any other text, "1" and "yes" included, reads false.
    return text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

QString colorToString(const Color& color)
{
    return QStringLiteral("%1 %2 %3").arg(color.red()).arg(color.green()).arg(color.blue());
}

Color stringToColor(const QString& text, const Color& defaultColor)
{
    // Most colours of a file are absent: no list of fields for them.
    if (text.isEmpty() || text.front() == QLatin1Char(' '))
        return defaultColor;
    const QStringList fields = text.split(QLatin1Char(' '));
    if (fields.isEmpty() || fields.first().isEmpty())
        return defaultColor;
    // Example: "10 20" has no third field, so it reads as red 10, green 20, blue 0.
    auto component = [&](int i) -> int64_t { return i < fields.size() ? Text::leadingInteger(fields[i]) : 0; };
    // Components outside 0..255 never come from our own writer; they are clamped.
    return Color::fromComponents(component(0), component(1), component(2), 0);
}

bool isWordDivider(char32_t c)
{
    // Digits (48–57) and every code above 127 are never dividers, so letters of other scripts join
    // a word.
    return (c <= 47 && c != 39) || (c >= 58 && c <= 64) || (c >= 91 && c <= 96) || (c >= 123 && c <= 127);
}

bool isWordDivider(const std::u32string& character)
{
    return !character.empty() && isWordDivider(character.front());
}

int64_t findEndOfWord(const std::u32string& text, int64_t start, bool forward)
{
    const int64_t length = int64_t(text.size());
    if (forward) {
        // Example with "ab cd": from 1 the space at position 3 is found and 2 is returned; from 4
        // none is found and 5 is returned. A start below 1 is read as 1.
        for (int64_t p = std::max<int64_t>(start, 1); p <= length; ++p) {
            if (isWordDivider(text[size_t(p - 1)]))
                return p - 1;
        }
        return length;
    }
    // Example with "ab cd": from 4 the space at position 3 is found and 4 is returned. A start
    // past the end is read as the length.
    for (int64_t p = std::min(start, length); p >= 1; --p) {
        if (isWordDivider(text[size_t(p - 1)]))
            return p + 1;
    }
    return 1;
}

int64_t flipScriptLevel(int64_t level, bool subscript)
{
    // Example: level 1 with the subscript command gives −1, and level −1 gives 0.
    if (subscript)
        return level < 0 ? 0 : -1;
    return level > 0 ? 0 : 1;
}

std::u32string prepareText(const std::u32string& text)
{
    std::u32string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        // Example: "a\r\nb\nc" becomes "a\rb\rc"; a CR LF pair is skipped as one line end, so it
        // yields a single CR.
        if (c == U'\r') {
            out.push_back(U'\r');
            if (i + 1 < text.size() && text[i + 1] == U'\n')
                ++i;
        } else if (c == U'\n') {
            out.push_back(U'\r');
        } else {
            out.push_back(c);
        }
    }
    // Every control character but tab and CR goes: one left behind would sit in the document unseen.
    std::erase_if(out, [](char32_t c) { return c <= 0x1F && c != U'\t' && c != U'\r'; });
    return out;
}

QString getSuffix(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // Example: "archive.tar.gz" gives "gz", and "name." gives "".
    return dot < 0 ? QString() : name.mid(dot + 1);
}

QString ExtractExtension(const QString& path)
{
    if (path.isEmpty())
        return QString();
    const QFileInfo info(path);
    if (!info.exists())
        return QString();
    // Only the file name is searched, so a dot in a folder name is never taken for an extension.
    return getSuffix(info.fileName());
}

namespace {

// A whole-word match: the extension names one of `extensions`, any letter case; "" matches nothing.
bool hasExtensionIn(const QString& path, std::initializer_list<const char*> extensions)
{
    const QString extension = ExtractExtension(path);
    if (extension.isEmpty())
        return false;
    for (const char* e : extensions) {
        if (extension.compare(QLatin1String(e), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace

bool isPictureFile(const QString& path)
{
    return hasExtensionIn(path, {"png", "jpeg", "jpg", "gif", "tiff"});
}

bool isTextfile(const QString& path)
{
    return hasExtensionIn(path, {"txt", "text", "rtf", "html", "htm"});
}

bool readTextFile(const QString& path, QString& text)
{
    if (path.isEmpty())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw IOException(QStringLiteral("cannot open %1: %2").arg(path, file.errorString()));
    QTextStream stream(&file);
    // The content is assigned to text only after both the open and the read succeed, so text stays
    // as it was whenever an exception leaves.
    const QString content = stream.readAll();
    if (file.error() != QFileDevice::NoError)
        throw IOException(QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
    text = content;
    return true;
}

namespace {

// The settings of the scratch measurement; a measurement changes only what it sets.
TextMetrics::Font& scratchFont()
{
    thread_local TextMetrics::Font font{QStringLiteral("System"), 0.0, false, false, 0.0};
    return font;
}

} // namespace

int64_t getStringAscent(const QString& fontName, int64_t size, double scale)
{
    TextMetrics::Font& font = scratchFont();
    font.face = fontName;
    // The size is scaled and rounded before measuring, e.g. size 12 at scale 1.5 is measured at 18
    // points; bold and italic are reset first.
    font.size = std::round(double(size) * scale);
    font.bold = false;
    font.italic = false;
    return int64_t(std::trunc(TextMetrics::current()->ascent(font)));
}

int64_t getStringHeight(const QString& fontName, int64_t size, double scale)
{
    TextMetrics::Font& font = scratchFont();
    font.face = fontName;
    // Unlike the ascent above, the font is measured at the unscaled size and the resulting height
    // is scaled.
    font.size = double(size);
    return int64_t(std::trunc(TextMetrics::current()->height(font) * scale));
}

namespace {

// Sets the run's face, bold and italic on the scratch font, and its size as given.
TextMetrics::Font& scratchForRun(FTStyleRun* run, double size)
{
    requireObject(run, "run");
    TextMetrics::Font& font = scratchFont();
    font.face = run->font();
    font.size = size;
    font.bold = run->bold();
    font.italic = run->italic();
    return font;
}

} // namespace

int64_t getStringAscent(FTStyleRun* run, double scale)
{
    requireObject(run, "run");
    const TextMetrics::Font& font = scratchForRun(run, double(run->getFontSize()));
    // Measured at the run's own size, then scaled and truncated, e.g. an ascent of 9.6 at scale
    // 1.5 gives 14.
    return int64_t(std::trunc(TextMetrics::current()->ascent(font) * scale));
}

double getStringHeight(FTStyleRun* run, double scale)
{
    requireObject(run, "run");
    const TextMetrics::Font& font = scratchForRun(run, double(run->getFontSize()));
    return TextMetrics::current()->height(font) * scale;
}

double getStringWidth(FTStyleRun* run, int64_t start, int64_t end, double scale)
{
    requireObject(run, "run");
    // The width is measured at the scaled, rounded size itself, with the run's character spacing,
    // rather than scaled afterwards.
    TextMetrics::Font& font = scratchForRun(run, std::round(double(run->getFontSize()) * scale));
    font.characterSpacing = double(run->characterSpacing());
    return std::floor(TextMetrics::current()->width(font, run->getTextUtf16(start, end)));
}

TextMetrics::Font getStringWidthFont(FTStyleRun* run, double scale)
{
    // The scratch font is copied here, so the caller's font stays as it is through later
    // measurements.
    TextMetrics::Font font = scratchForRun(run, std::round(double(run->getFontSize()) * scale));
    font.characterSpacing = double(run->characterSpacing());
    return font;
}

int64_t getDoubleClickTime()
{
    const int ms = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    // Example: 500 ms is 30 ticks; a fraction of a tick is cut off.
    return int64_t(std::trunc(ms / 1000.0 * 60.0));
}

} // namespace FTUtilities
