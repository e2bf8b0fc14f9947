// Tests of the code-page encodings that decode RTF text.
#include "RTFEncoding.h"

#include <gtest/gtest.h>

TEST(RTFEncoding, DecodesByCodePage)
{
    struct Case {
        RTFEncoding encoding;
        QByteArray bytes;
        const char* utf8;
    };
    const Case cases[] = {
        {RTFEncoding::codePage(1252), "\xe9\x80", "é€"},
        {RTFEncoding::codePage(437), "\x82", "é"},
        {RTFEncoding::codePage(850), "\x82", "é"},
        {RTFEncoding::codePage(1251), "\xcf", "П"},
        {RTFEncoding::codePage(1250), "\xb9", "ą"},
        {RTFEncoding::codePage(1253), "\xe1", "α"},
        {RTFEncoding::codePage(1255), "\xe0", "א"},
        {RTFEncoding::codePage(874), "\xa1", "ก"},
        {RTFEncoding::codePage(932), "\x82\xa0", "あ"},
        {RTFEncoding::codePage(949), "\xb0\xa1", "가"},
        {RTFEncoding::codePage(950), "\xa4\x40", "一"},
        {RTFEncoding::macintosh(0), "\x8e", "é"},
        {RTFEncoding::macintosh(7), "\x80", "А"},
        // Bytes that are not valid in the encoding become U+FFFD and decoding goes on.
        {RTFEncoding::codePage(932), "a\x82", "a\xEF\xBF\xBD"},
    };
    for (const Case& c : cases) {
        ASSERT_FALSE(c.encoding.isNone()) << c.utf8;
        EXPECT_EQ(c.encoding.decode(c.bytes), QString::fromUtf8(c.utf8)) << c.utf8;
    }
    // A NUL byte is a character like any other; it does not end the text.
    EXPECT_EQ(RTFEncoding::codePage(1252).decode(QByteArray("a\0b", 3)), QString::fromUtf16(u"a\u0000b", 3));
}

TEST(RTFEncoding, EncodingsWithoutDecoderAreNone)
{
    EXPECT_TRUE(RTFEncoding().isNone());
    EXPECT_TRUE(RTFEncoding::codePage(12345).isNone());
    EXPECT_TRUE(RTFEncoding::macintosh(6).isNone()); // Mac Greek has no decoder here
    EXPECT_EQ(RTFEncoding().decode("abc"), "");
}
