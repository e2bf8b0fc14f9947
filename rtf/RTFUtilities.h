// Shared conversions of the RTF engine: inches and twips, colours, hexadecimal data, pictures as RTF data.
#pragma once

#include "Color.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

class Picture;

namespace RTFUtilities {

// Paragraph alignment. AlignNone is no alignment: it stands for "none given", not a fifth alignment.
enum RTFAlignment : int64_t { AlignLeft = 0, AlignCenter = 1, AlignRight = 2, AlignJustified = 3, AlignNone = 4 };

// How a note or list number is written: 1, i, I, a, A.
enum class NumberStyle { Decimal, LowerRoman, UpperRoman, LowerLetter, UpperLetter };
// `value` in `style`: Roman numerals from 1 to 3999, letters from 1 to 780 (a … z, then aa … zz, aaa …);
// any other value, and Decimal, in decimal digits.
QString numberText(int64_t value, NumberStyle style);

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

// The picture as a PNG file; empty for no picture.
QByteArray pictureToPNGString(const Picture* picture);
// "\pict \pngblip \picwW \pichH " followed by the PNG data in hexadecimal.
QByteArray convertPNG(const Picture& picture);

// Decodes an image file in any format the platform reads; no picture for data it cannot read or for a
// picture beyond the platform's size limits. Data that starts with the 512 zero bytes of a PICT file
// header is also tried without that header.
std::shared_ptr<Picture> stringToPicture(const QByteArray& data);
std::shared_ptr<Picture> PNGStringToPicture(const QByteArray& data);
std::shared_ptr<Picture> JPEGStringToPicture(const QByteArray& data);
// A new picture of `width` × `height` pixels, a size a document gives (capped to the platform's limits
// before anything is allocated; a side below 1 becomes 1), white, with `picture` stretched over it.
std::shared_ptr<Picture> pictureAtSize(const std::shared_ptr<Picture>& picture, int64_t width, int64_t height);

} // namespace RTFUtilities
