// Host strings: conversions between the text encodings a plug-in may ask for.
#include "PluginString.h"

#include <gtest/gtest.h>

TEST(PluginString, EncodesAndDecodesEachKnownEncoding)
{
    const struct {
        uint32_t encoding;
        QString text;
        QByteArray bytes;
    } cases[] = {
        {GM_ENCODING_UTF8, QStringLiteral("aé😀"), QByteArray("a\xC3\xA9\xF0\x9F\x98\x80")},
        {GM_ENCODING_ISO_8859_1, QStringLiteral("café"), QByteArray("caf\xE9")},
        {GM_ENCODING_ISO_8859_2, QStringLiteral("Łódź"), QByteArray("\xA3\xF3\x64\xBC")},
        {GM_ENCODING_KOI8_R, QStringLiteral("мир"), QByteArray("\xCD\xC9\xD2")},
        {GM_ENCODING_WINDOWS_1251, QStringLiteral("мир"), QByteArray("\xEC\xE8\xF0")},
        {GM_ENCODING_ISO_8859_15, QStringLiteral("€"), QByteArray("\xA4")},
    };
    for (const auto& c : cases) {
        // Tags any failure inside the loop with the encoding being checked, so one failing row
        // shows which encoding it came from.
        SCOPED_TRACE(c.encoding);
        EXPECT_EQ(PluginString::encode(c.text, c.encoding), c.bytes);
        // Decoding the expected bytes must give back the original text, so each row checks both
        // directions.
        EXPECT_EQ(PluginString::decode(c.bytes, c.encoding), c.text);
    }
    // The emoji lies above U+FFFF, so in UTF-16 it takes a surrogate pair rather than one code
    // unit.
    const QString text = QStringLiteral("a😀");
    const auto utf16 = PluginString::encode(text, GM_ENCODING_UTF16);
    ASSERT_TRUE(utf16.has_value());
    // Six bytes: two for "a" and four for the surrogate pair, which also means encode writes no
    // byte order mark.
    EXPECT_EQ(utf16->size(), 6);
    EXPECT_EQ(PluginString::decode(*utf16, GM_ENCODING_UTF16), text);
}

TEST(PluginString, MissingCharactersBecomeQuestionMarksAndBadBytesReplacementCharacters)
{
    // One "?" per character the encoding lacks, also for a character above U+FFFF.
    EXPECT_EQ(PluginString::encode(QStringLiteral("é😀x"), GM_ENCODING_ISO_8859_1), QByteArray("\xE9?x"));
    // Both the emoji and the Cyrillic letter are missing from ISO 8859-2, so each gives one "?"
    // while "Ł" and "x" are kept.
    EXPECT_EQ(PluginString::encode(QStringLiteral("Ł😀мx"), GM_ENCODING_ISO_8859_2), QByteArray("\xA3??x"));
    // 0xFF can never occur in UTF-8, so decoding puts U+FFFD in its place and keeps the bytes on
    // either side.
    EXPECT_EQ(PluginString::decode(QByteArray("a\xFF" "b"), GM_ENCODING_UTF8), QStringLiteral("a\uFFFDb"));
    // ISO 8859-3 leaves 0xA5 unassigned.
    EXPECT_EQ(PluginString::decode(QByteArray("a\xA5" "b"), GM_ENCODING_ISO_8859_3), QStringLiteral("a\uFFFDb"));
    // With an encoding none of the cases name, both directions give an empty optional and no
    // guessed conversion.
    EXPECT_FALSE(PluginString::encode(QStringLiteral("a"), 0x1234).has_value());
    EXPECT_FALSE(PluginString::decode(QByteArray("a"), 0x1234).has_value());
}
