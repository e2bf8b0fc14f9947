// Shared conversions of the RTF engine: inches and twips, colours, hexadecimal data, pictures as RTF data.
#include "RTFUtilities.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace RTFUtilities {

namespace {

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

QImage decodeCapped(const QByteArray& data)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(false);
    const QSize size = reader.size();
    if (size.isValid()) {
        const QSize capped = cappedPictureSize(size.width(), size.height());
        if (capped != size)
            reader.setScaledSize(capped);
    }
    // The default limit refuses pictures that the size cap allows.
    reader.setAllocationLimit(int(kMaxPictureArea * 4 / (1024 * 1024)) + 1);
    QImage image = reader.read();
    if (image.isNull())
        return QImage();
    if (image.width() > kMaxPictureSide || image.height() > kMaxPictureSide ||
        int64_t(image.width()) * image.height() > kMaxPictureArea) {
        // The format gave no size before decoding; scale what came out.
        image = image.scaled(cappedPictureSize(image.width(), image.height()), Qt::IgnoreAspectRatio,
                             Qt::SmoothTransformation);
    }
    return image;
}

} // namespace

int64_t inchesToTWIPS(double inches)
{
    const double twips = inches * 1440.0;
    if (std::isnan(twips))
        return 0;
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
    return QStringLiteral("%1 %2 %3").arg(color.red()).arg(color.green()).arg(color.blue());
}

void initialize()
{
    if (hexInitFlag)
        return;
    static const char digits[] = "0123456789ABCDEF";
    for (int i = 0; i < 256; ++i) {
        hexConvert[size_t(i)][0] = digits[i >> 4];
        hexConvert[size_t(i)][1] = digits[i & 15];
    }
    hexInitFlag = true;
}

QByteArray binaryToHex(const QByteArray& data)
{
    initialize();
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
        if (high >= 0)
            value = low >= 0 ? high * 16 + low : high;
        out[k] = char(value);
    }
    return out;
}

QByteArray pictureToPNGString(const QImage& picture)
{
    if (picture.isNull())
        return QByteArray();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    writer.write(picture);
    return png;
}

QByteArray convertPNG(const QImage& picture)
{
    QByteArray out = "\\pict \\pngblip \\picw";
    out += QByteArray::number(picture.width());
    out += " \\pich";
    out += QByteArray::number(picture.height());
    out += ' ';
    out += binaryToHex(pictureToPNGString(picture));
    return out;
}

QImage stringToPicture(const QByteArray& data)
{
    if (data.isEmpty())
        return QImage();
    QImage image = decodeCapped(data);
    if (image.isNull() && data.size() > kPictHeaderSize &&
        std::all_of(data.begin(), data.begin() + kPictHeaderSize, [](char c) { return c == 0; }))
        image = decodeCapped(data.mid(kPictHeaderSize));
    return image;
}

QImage PNGStringToPicture(const QByteArray& data)
{
    return stringToPicture(data);
}

QImage JPEGStringToPicture(const QByteArray& data)
{
    return stringToPicture(data);
}

QSize cappedPictureSize(int64_t width, int64_t height)
{
    double w = double(std::max<int64_t>(width, 1));
    double h = double(std::max<int64_t>(height, 1));
    double scale = 1.0;
    scale = std::min(scale, double(kMaxPictureSide) / w);
    scale = std::min(scale, double(kMaxPictureSide) / h);
    scale = std::min(scale, std::sqrt(double(kMaxPictureArea) / (w * h)));
    if (scale < 1.0) {
        w = std::floor(w * scale);
        h = std::floor(h * scale);
    }
    const auto side = [](double v) { return int(std::clamp<double>(v, 1.0, double(kMaxPictureSide))); };
    return QSize(side(w), side(h));
}

} // namespace RTFUtilities
