// Shared conversions of the RTF engine: inches and twips, colours, hexadecimal data, pictures as RTF data.
#pragma once

#include "Color.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <cstdint>

namespace RTFUtilities {

// Paragraph alignment. AlignNone is no alignment: it stands for "none given", not a fifth alignment.
enum RTFAlignment : int64_t { AlignLeft = 0, AlignCenter = 1, AlignRight = 2, AlignJustified = 3, AlignNone = 4 };

// Inches to twips, truncated toward zero (0.7 → 1007); saturates for values beyond the 64-bit range.
int64_t inchesToTWIPS(double inches);
double TWIPSToInches(int64_t twips);

// "R G B" in decimal; the transparency plays no part.
QString colorToString(const Color& color);

// Fills the byte-to-hex table once.
void initialize();
// Two uppercase hexadecimal digits per byte, nothing between them.
QByteArray binaryToHex(const QByteArray& data);
// Two characters per byte; a pair is read up to its first non-hex character ("4G" → 4, "G4" → 0).
// A lone last character is dropped.
QByteArray hexToBinary(const QByteArray& text);

// The picture as a PNG file; empty for a null picture.
QByteArray pictureToPNGString(const QImage& picture);
// "\pict \pngblip \picwW \pichH " followed by the PNG data in hexadecimal. The picture must not be null.
QByteArray convertPNG(const QImage& picture);

// Decodes an image file in any format the platform reads; a null image for data it cannot read.
// Data that starts with the 512 zero bytes of a PICT file header is also tried without that header.
// A picture larger than the size cap is decoded scaled down to fit it.
QImage stringToPicture(const QByteArray& data);
QImage PNGStringToPicture(const QByteArray& data);
QImage JPEGStringToPicture(const QByteArray& data);

// Picture sizes taken from outside data are capped: at most kMaxPictureSide pixels a side and
// kMaxPictureArea pixels in all, keeping the aspect as far as it can; a side below 1 becomes 1.
constexpr int64_t kMaxPictureSide = 16384;
constexpr int64_t kMaxPictureArea = 64LL * 1024 * 1024;
QSize cappedPictureSize(int64_t width, int64_t height);

} // namespace RTFUtilities
