// Shared conversions of the RTF engine: inches and twips, colours, hexadecimal data, pictures as RTF data.
#include "RTFUtilities.h"

#include "Graphics.h"
#include "Picture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace RTFUtilities {

namespace {

// Greedy: each value, largest first, is taken off as often as it fits, so 1994 gives m, cm, xc,
// iv, that is "mcmxciv"; 0 or less gives an empty text.
QString roman(int64_t value)
{
    static const std::pair<int64_t, const char*> digits[] = {{1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"},
                                                             {100, "c"},  {90, "xc"},  {50, "l"},  {40, "xl"},
                                                             {10, "x"},   {9, "ix"},   {5, "v"},   {4, "iv"},
                                                             {1, "i"}};
    QString text;
    for (const auto& [amount, digit] : digits) {
        while (value >= amount) {
            text += QLatin1String(digit);
            value -= amount;
        }
    }
    return text;
}

} // namespace

QString numberText(int64_t value, NumberStyle style)
{
    const bool romanStyle = style == NumberStyle::LowerRoman || style == NumberStyle::UpperRoman;
    if (romanStyle && value > 0 && value < 4000)
        return style == NumberStyle::UpperRoman ? roman(value).toUpper() : roman(value);
    const bool letterStyle = style == NumberStyle::LowerLetter || style == NumberStyle::UpperLetter;
    // 28 in LowerLetter: (28 − 1) % 26 = 1 picks b, and (28 − 1) / 26 + 1 = 2 copies give "bb".
    if (letterStyle && value > 0 && value <= 780) {
        // The letter repeats once more for each round of the alphabet.
        const QChar letter = QChar(char16_t((style == NumberStyle::LowerLetter ? u'a' : u'A') + (value - 1) % 26));
        return QString(int((value - 1) / 26 + 1), letter);
    }
    return QString::number(value);
}

namespace {

// Two hexadecimal characters for each byte value, filled by initialize() and read by binaryToHex;
// hexInitFlag records that the fill was done.
std::array<char[2], 256> hexConvert;
bool hexInitFlag = false;

int hexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

constexpr int kPictHeaderSize = 512;

} // namespace

int64_t inchesToTWIPS(double inches)
{
    const double twips = inches * 1440.0;
    // NaN fails every comparison, so it is answered before the range checks.
    if (std::isnan(twips))
        return 0;
    // The bound as a double is 2^63, one past the largest int64_t, so >= catches every product
    // that would not fit; the lower bound likewise saturates, and values between them truncate in
    // the cast.
    if (twips >= 9223372036854775807.0)
        return std::numeric_limits<int64_t>::max();
    if (twips <= -9223372036854775808.0)
        return std::numeric_limits<int64_t>::min();
    return int64_t(twips);
}

double TWIPSToInches(int64_t twips)
{
    return double(twips) / 1440.0;
}

QString colorToString(const Color& color)
{
    // Red 255, green 128, blue 0 gives "255 128 0".
    return QStringLiteral("%1 %2 %3").arg(color.red()).arg(color.green()).arg(color.blue());
}

void initialize()
{
    if (hexInitFlag)
        return;
    static const char digits[] = "0123456789ABCDEF";
    // The high four bits pick the first digit and the low four the second: 175 gives A then F.
    for (int i = 0; i < 256; ++i) {
        hexConvert[size_t(i)][0] = digits[i >> 4];
        hexConvert[size_t(i)][1] = digits[i & 15];
    }
    hexInitFlag = true;
}

QByteArray binaryToHex(const QByteArray& data)
{
    initialize();
    // Each input byte becomes exactly two output characters, so the output is sized once and
    // written through a pointer.
    QByteArray out(data.size() * 2, Qt::Uninitialized);
    char* p = out.data();
    for (char byte : data) {
        const auto& pair = hexConvert[uint8_t(byte)];
        *p++ = pair[0];
        *p++ = pair[1];
    }
    return out;
}

QByteArray hexToBinary(const QByteArray& text)
{
    const qsizetype n = text.size() / 2;
    QByteArray out(n, Qt::Uninitialized);
    for (qsizetype k = 0; k < n; ++k) {
        const int high = hexDigitValue(text[2 * k]);
        const int low = hexDigitValue(text[2 * k + 1]);
        int value = 0;
        // An invalid high digit leaves 0; a valid high digit with an invalid low one gives the
        // high digit's own value, not shifted.
        if (high >= 0)
            value = low >= 0 ? high * 16 + low : high;
        out[k] = char(value);
    }
    return out;
}

QByteArray pictureToPNGString(const Picture* picture)
{
    return picture ? picture->toPNG() : QByteArray();
}

QByteArray convertPNG(const Picture& picture)
{
    QByteArray out = "\\pict \\pngblip \\picw";
    out += QByteArray::number(picture.width());
    out += " \\pich";
    out += QByteArray::number(picture.height());
    out += ' ';
    // picw and pich take the picture's width() and height(); a 100 × 50 picture begins "\pict
    // \pngblip \picw100 \pich50 ".
    out += binaryToHex(pictureToPNGString(&picture));
    return out;
}

std::shared_ptr<Picture> stringToPicture(const QByteArray& data)
{
    std::shared_ptr<Picture> picture = Picture::fromData(data);
    // The retry runs only when the first decode failed and the data is longer than the header with
    // all of its first bytes zero.
    if (!picture && data.size() > kPictHeaderSize &&
        std::all_of(data.begin(), data.begin() + kPictHeaderSize, [](char c) { return c == 0; }))
        picture = Picture::fromData(data.mid(kPictHeaderSize));
    return picture;
}

std::shared_ptr<Picture> PNGStringToPicture(const QByteArray& data)
{
    // Both forwarders hand the data to stringToPicture without checking its format, so either
    // decodes any format stringToPicture reads.
    return stringToPicture(data);
}

std::shared_ptr<Picture> JPEGStringToPicture(const QByteArray& data)
{
    return stringToPicture(data);
}

std::shared_ptr<Picture> pictureAtSize(const std::shared_ptr<Picture>& picture, int64_t width, int64_t height)
{
    if (!picture)
        return picture;
    const QSize target = Picture::clampedSize(width, height);
    auto stretched = std::make_shared<Picture>(target.width(), target.height());
    // The whole source, from (0, 0) over its own width and height, is drawn into the whole target,
    // stretching or shrinking it to the new size.
    stretched->graphics().drawPicture(*picture, 0, 0, target.width(), target.height(), 0, 0,
                                      double(picture->width()), double(picture->height()));
    return stretched;
}

} // namespace RTFUtilities
