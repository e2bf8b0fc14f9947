// Tests of the RTF conversions: twips, colours, hexadecimal data, pictures and the picture size cap.
#include "RTFUtilities.h"

#include "Picture.h"

#include <gtest/gtest.h>

// Each case is inches times 1440, truncated toward zero. 0.7 as a double is just under 0.7, so
// 1007.99 becomes 1007. -0.0001 gives -0.144, which becomes 0. Values past the int64 range clamp
// to its ends, and NaN gives 0.
TEST(RTFUtilities, InchesToTwipsTruncatesTowardZero)
{
    struct Case {
        double inches;
        int64_t twips;
    };
    const Case cases[] = {
        {0.7, 1007}, {0.35, 503}, {0.57, 820}, {1.0, 1440}, {8.5, 12240}, {-0.5, -720}, {-0.0001, 0},
        {1e300, INT64_MAX}, {-1e300, INT64_MIN}, {std::nan(""), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RTFUtilities::inchesToTWIPS(c.inches), c.twips) << c.inches;
    // The reverse divides by 1440 with no rounding: 15840 / 1440 = 11.
    EXPECT_DOUBLE_EQ(RTFUtilities::TWIPSToInches(15840), 11.0);
    EXPECT_DOUBLE_EQ(RTFUtilities::TWIPSToInches(-1440), -1.0);
    EXPECT_DOUBLE_EQ(RTFUtilities::TWIPSToInches(100), 100.0 / 1440.0);
}

TEST(RTFUtilities, ColorToStringIgnoresTransparency)
{
    EXPECT_EQ(RTFUtilities::colorToString(Color::black()), "0 0 0");
    EXPECT_EQ(RTFUtilities::colorToString(Color(255, 128, 0)), "255 128 0");
    // The fourth argument, 200, is dropped: only red, green and blue are written.
    EXPECT_EQ(RTFUtilities::colorToString(Color(1, 2, 3, 200)), "1 2 3");
}

TEST(RTFUtilities, HexadecimalData)
{
    EXPECT_EQ(RTFUtilities::binaryToHex(QByteArray("\x00\x0a\xff", 3)), "000AFF");
    EXPECT_EQ(RTFUtilities::binaryToHex(QByteArray()), "");
    struct Case {
        QByteArray hex;
        QByteArray bytes;
    };
    // Odd-length input loses its last digit, so "abc" gives one byte. A pair holding a non-hex
    // character still yields a byte rather than failing the decode.
    const Case cases[] = {
        {"000aff", QByteArray("\x00\x0a\xff", 3)}, {"", ""}, {"4G", "\x04"}, {"G4", QByteArray(1, '\0')},
        {"abc", "\xab"}, {"ABCD", "\xab\xcd"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RTFUtilities::hexToBinary(c.hex), c.bytes) << c.hex.toStdString();

    QByteArray all;
    for (int i = 0; i < 256; ++i)
        all += char(i);
    // Every one of the 256 byte values survives encoding and decoding.
    EXPECT_EQ(RTFUtilities::hexToBinary(RTFUtilities::binaryToHex(all)), all);
}

TEST(RTFUtilities, PicturesAsPNGData)
{
    EXPECT_TRUE(RTFUtilities::pictureToPNGString(nullptr).isEmpty());
    const Picture picture(2, 3, Color(10, 20, 30));
    const QByteArray rtf = RTFUtilities::convertPNG(picture);
    ASSERT_TRUE(rtf.startsWith("\\pict \\pngblip \\picw2 \\pich3 89504E47"));
    // 29 is the length of "\pict \pngblip \picw2 \pich3 ", so what follows it is the hex of the
    // image data.
    const auto back = RTFUtilities::PNGStringToPicture(RTFUtilities::hexToBinary(rtf.mid(29)));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->width(), 2);
    EXPECT_EQ(back->height(), 3);
    EXPECT_EQ(back->pixel(1, 2), Color(10, 20, 30));
    EXPECT_EQ(RTFUtilities::stringToPicture("not a picture"), nullptr);
    EXPECT_EQ(RTFUtilities::JPEGStringToPicture(QByteArray()), nullptr);
    // A PICT file's zero header before data the platform reads.
    const QByteArray png = picture.toPNG();
    // Exactly 512 leading bytes are passed over: with 511 the image no longer starts where it is
    // looked for, and no picture results.
    ASSERT_NE(RTFUtilities::stringToPicture(QByteArray(512, '\0') + png), nullptr);
    EXPECT_EQ(RTFUtilities::stringToPicture(QByteArray(511, '\0') + png), nullptr);
}
