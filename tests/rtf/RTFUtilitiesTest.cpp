// Tests of the RTF conversions: twips, colours, hexadecimal data, pictures and the picture size cap.
#include "RTFUtilities.h"

#include <gtest/gtest.h>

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
    EXPECT_DOUBLE_EQ(RTFUtilities::TWIPSToInches(15840), 11.0);
    EXPECT_DOUBLE_EQ(RTFUtilities::TWIPSToInches(-1440), -1.0);
    EXPECT_DOUBLE_EQ(RTFUtilities::TWIPSToInches(100), 100.0 / 1440.0);
}

TEST(RTFUtilities, ColorToStringIgnoresTransparency)
{
    EXPECT_EQ(RTFUtilities::colorToString(Color::black()), "0 0 0");
    EXPECT_EQ(RTFUtilities::colorToString(Color(255, 128, 0)), "255 128 0");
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
    const Case cases[] = {
        {"000aff", QByteArray("\x00\x0a\xff", 3)}, {"", ""}, {"4G", "\x04"}, {"G4", QByteArray(1, '\0')},
        {"abc", "\xab"}, {"ABCD", "\xab\xcd"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RTFUtilities::hexToBinary(c.hex), c.bytes) << c.hex.toStdString();

    QByteArray all;
    for (int i = 0; i < 256; ++i)
        all += char(i);
    EXPECT_EQ(RTFUtilities::hexToBinary(RTFUtilities::binaryToHex(all)), all);
}

TEST(RTFUtilities, PicturesAsPNGData)
{
    EXPECT_TRUE(RTFUtilities::pictureToPNGString(QImage()).isEmpty());
    QImage image(2, 3, QImage::Format_ARGB32);
    image.fill(QColor(10, 20, 30));
    const QByteArray rtf = RTFUtilities::convertPNG(image);
    ASSERT_TRUE(rtf.startsWith("\\pict \\pngblip \\picw2 \\pich3 89504E47"));
    const QImage back = RTFUtilities::PNGStringToPicture(RTFUtilities::hexToBinary(rtf.mid(29)));
    ASSERT_FALSE(back.isNull());
    EXPECT_EQ(back.size(), QSize(2, 3));
    EXPECT_EQ(back.pixelColor(1, 2), QColor(10, 20, 30));
    EXPECT_TRUE(RTFUtilities::stringToPicture("not a picture").isNull());
    EXPECT_TRUE(RTFUtilities::JPEGStringToPicture(QByteArray()).isNull());
}

TEST(RTFUtilities, PictureSizesAreCapped)
{
    struct Case {
        int64_t w, h;
        QSize capped;
    };
    const Case cases[] = {
        {40, 30, {40, 30}},         {0, 5, {1, 5}},           {-3, -3, {1, 1}},
        {16384, 4096, {16384, 4096}}, {32768, 100, {16384, 50}}, {100000, 1, {16384, 1}},
        {16384, 16384, {8192, 8192}}, {INT64_MAX, INT64_MAX, {8192, 8192}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RTFUtilities::cappedPictureSize(c.w, c.h), c.capped) << c.w << "x" << c.h;
}
