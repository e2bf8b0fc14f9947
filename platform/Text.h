// Text helpers at the edges of the model: code-point strings, the leading-number parse, number text, Base64.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <string>

namespace Text {

// Conversions between code-point strings and Qt or UTF-8 text. Ill-formed input (a lone surrogate,
// a bad UTF-8 sequence) becomes U+FFFD, so every result is a valid code-point string.
std::u32string toU32(QStringView s);
QString fromU32(const std::u32string& s);
std::u32string fromUtf8(const QByteArray& utf8);
QByteArray toUtf8(const std::u32string& s);

// The number of code points in `s` (a surrogate pair counts once).
int64_t length(QStringView s);

// Substring by 0-based code-point index; out-of-range parts are clipped, never thrown.
std::u32string mid(const std::u32string& s, int64_t start, int64_t count = -1);

// Simple, one-to-one case mapping: the result always has the input's length (no "ß" → "SS").
char32_t toLower(char32_t c);
char32_t toUpper(char32_t c);
char32_t toTitle(char32_t c);
std::u32string toLower(const std::u32string& s);
std::u32string toUpper(const std::u32string& s);
bool equalsIgnoreCase(const std::u32string& a, const std::u32string& b);
bool equalsIgnoreCase(QStringView a, QStringView b);

// The framework's text-to-number conversion: blanks (spaces, tabs) before the number are skipped, then
// an optional sign, digits, an optional "." fraction and an optional exponent are read, in the C locale;
// whatever follows is ignored. Text without a leading number reads 0.
double leadingDouble(QStringView s);
// The same number cut toward zero ("12.9" → 12, "-7.9" → −7), saturated to the 64-bit range.
int64_t leadingInteger(QStringView s);

// The shortest text that reads back as the same double, with "." as decimal separator.
QString doubleText(double d);

// Base64 in one line, or broken into lines of 76 characters when `lines76` is set.
QByteArray toBase64(const QByteArray& data, bool lines76 = false);
// Decodes Base64, ignoring line breaks and blanks. On malformed input answers an empty array and,
// when `ok` is given, sets it false.
QByteArray fromBase64(const QByteArray& base64, bool* ok = nullptr);

} // namespace Text
