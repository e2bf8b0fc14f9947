// Text helpers at the edges of the model.
#include "Text.h"

#include <QChar>
#include <QLocale>
#include <QStringDecoder>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace Text {

std::u32string toU32(QStringView s)
{
    std::u32string out;
    out.reserve(size_t(s.size()));
    const qsizetype n = s.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = s[i];
        // A valid pair becomes one code point: U+D83D followed by U+DE00 gives U+1F600. A
        // surrogate without its partner becomes U+FFFD.
        if (c.isHighSurrogate() && i + 1 < n && s[i + 1].isLowSurrogate()) {
            out.push_back(QChar::surrogateToUcs4(c, s[i + 1]));
            ++i;
        } else if (c.isSurrogate()) {
            out.push_back(U'\uFFFD');
        } else {
            out.push_back(c.unicode());
        }
    }
    return out;
}

QString fromU32(const std::u32string& s)
{
    QString out;
    out.reserve(qsizetype(s.size()));
    for (char32_t c : s) {
        // Code points above U+10FFFF, or in the surrogate range, cannot be written as UTF-16 and
        // become U+FFFD.
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            c = 0xFFFD;
        if (QChar::requiresSurrogates(c)) {
            out.append(QChar(QChar::highSurrogate(c)));
            out.append(QChar(QChar::lowSurrogate(c)));
        } else {
            out.append(QChar(char16_t(c)));
        }
    }
    return out;
}

std::u32string fromUtf8(const QByteArray& utf8)
{
    // Invalid UTF-8 sequences come out of QString::fromUtf8 as replacement characters, and toU32
    // then handles any surrogates.
    return toU32(QString::fromUtf8(utf8));
}

QByteArray toUtf8(const std::u32string& s)
{
    return fromU32(s).toUtf8();
}

int64_t length(QStringView s)
{
    int64_t n = 0;
    const qsizetype size = s.size();
    for (qsizetype i = 0; i < size; ++i) {
        // A pair counts once and a lone surrogate counts as one, matching what toU32 would
        // produce.
        if (s[i].isHighSurrogate() && i + 1 < size && s[i + 1].isLowSurrogate())
            ++i;
        ++n;
    }
    return n;
}

std::u32string mid(const std::u32string& s, int64_t start, int64_t count)
{
    const int64_t size = int64_t(s.size());
    // A negative start shortens the count by the part before the string: mid("abcdef", -2, 3)
    // takes 1 code point from index 0, giving "a".
    if (start < 0) {
        if (count >= 0)
            count += start;
        start = 0;
    }
    if (start >= size || count == 0)
        return {};
    // A negative count means up to the end; a count that runs past the end is cut to the remaining
    // length.
    if (count < 0 || count > size - start)
        count = size - start;
    if (count <= 0)
        return {};
    return s.substr(size_t(start), size_t(count));
}

char32_t toLower(char32_t c)
{
    // Values beyond Unicode pass through unchanged rather than being handed to QChar.
    return c > 0x10FFFF ? c : QChar::toLower(c);
}

char32_t toUpper(char32_t c)
{
    return c > 0x10FFFF ? c : QChar::toUpper(c);
}

char32_t toTitle(char32_t c)
{
    return c > 0x10FFFF ? c : QChar::toTitleCase(c);
}

std::u32string toLower(const std::u32string& s)
{
    std::u32string out(s);
    for (char32_t& c : out)
        c = toLower(c);
    return out;
}

std::u32string toUpper(const std::u32string& s)
{
    std::u32string out(s);
    for (char32_t& c : out)
        c = toUpper(c);
    return out;
}

bool equalsIgnoreCase(const std::u32string& a, const std::u32string& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // Equal code points short-circuit; otherwise both are compared lowered, position by
        // position, which is why the lengths must match.
        if (a[i] != b[i] && toLower(a[i]) != toLower(b[i]))
            return false;
    }
    return true;
}

bool equalsIgnoreCase(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

double leadingDouble(QStringView s)
{
    qsizetype i = 0;
    const qsizetype n = s.size();
    while (i < n && (s[i] == u' ' || s[i] == u'\t'))
        ++i;
    std::string number;
    if (i < n && (s[i] == u'+' || s[i] == u'-'))
        number.push_back(char(s[i++].unicode()));
    // Tracks whether any digit was read, so "+", "." or "-." alone give 0.
    bool digits = false;
    while (i < n && s[i] >= u'0' && s[i] <= u'9') {
        number.push_back(char(s[i++].unicode()));
        digits = true;
    }
    if (i < n && s[i] == u'.') {
        number.push_back('.');
        ++i;
        while (i < n && s[i] >= u'0' && s[i] <= u'9') {
            number.push_back(char(s[i++].unicode()));
            digits = true;
        }
    }
    if (!digits)
        return 0.0;
    // An exponent is taken only if it has digits: "2e+x" reads 2, and "1.5E3" reads 1500.
    if (i < n && (s[i] == u'e' || s[i] == u'E')) {
        qsizetype j = i + 1;
        std::string exponent = "e";
        if (j < n && (s[j] == u'+' || s[j] == u'-'))
            exponent.push_back(char(s[j++].unicode()));
        bool expDigits = false;
        while (j < n && s[j] >= u'0' && s[j] <= u'9') {
            exponent.push_back(char(s[j++].unicode()));
            expDigits = true;
        }
        if (expDigits)
            number += exponent;
    }
    // strtod follows the C locale here: the program never changes LC_NUMERIC.
    const double v = std::strtod(number.c_str(), nullptr);
    // Overflowing text such as "1e400" makes strtod return infinity, which is clamped to the
    // largest finite double of the same sign.
    return std::isfinite(v) ? v : (v > 0 ? std::numeric_limits<double>::max() : std::numeric_limits<double>::lowest());
}

int64_t leadingInteger(QStringView s)
{
    const double v = std::trunc(leadingDouble(s));
    if (std::isnan(v))
        return 0;
    // 9.2233720368547758e18 is 2^63, the first value that does not fit in int64_t, so it and
    // anything larger give the maximum.
    if (v >= 9.2233720368547758e18)
        return std::numeric_limits<int64_t>::max();
    if (v <= -9.2233720368547758e18)
        return std::numeric_limits<int64_t>::min();
    return int64_t(v);
}

QString doubleText(double d)
{
    // −0.0 compares equal to 0.0, so both print as "0".
    if (d == 0.0)
        return QStringLiteral("0");
    return QString::number(d, 'g', QLocale::FloatingPointShortest);
}

QByteArray toBase64(const QByteArray& data, bool lines76)
{
    const QByteArray flat = data.toBase64();
    if (!lines76)
        return flat;
    QByteArray out;
    out.reserve(flat.size() + flat.size() / 76 + 1);
    // 100 Base64 characters become 76, then a newline, then 24, with no newline after the last
    // line.
    for (qsizetype i = 0; i < flat.size(); i += 76) {
        if (i > 0)
            out.append('\n');
        out.append(flat.mid(i, 76));
    }
    return out;
}

QByteArray fromBase64(const QByteArray& base64, bool* ok)
{
    const auto isSpace = [](char c) { return c == '\n' || c == '\r' || c == ' ' || c == '\t'; };
    // Text as the document writes it has no breaks: decode it as it stands, without a copy.
    QByteArray compact = base64;
    if (std::any_of(base64.cbegin(), base64.cend(), isSpace))
        compact.erase(std::remove_if(compact.begin(), compact.end(), isSpace), compact.end());
    // Aborting on errors makes any character outside Base64, once blanks are removed, fail the
    // whole decode instead of being skipped.
    auto result = QByteArray::fromBase64Encoding(compact, QByteArray::AbortOnBase64DecodingErrors);
    if (ok)
        *ok = bool(result);
    return result ? *result : QByteArray();
}

} // namespace Text
