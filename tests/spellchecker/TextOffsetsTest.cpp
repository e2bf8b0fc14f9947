// Conversions between character positions and UTF-8 byte or UTF-16 code-unit positions.
#include "TextOffsets.h"

#include <gtest/gtest.h>

TEST(TextOffsets, ByteToCharacterOffset)
{
    // a, é, €, 😀, b: 1, 2, 3, 4 and 1 bytes.
    const std::string_view text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80" "b";
    ASSERT_EQ(text.size(), 11u);
    const struct {
        uint64_t n;
        uint64_t expected;
    } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 2}, {6, 3}, {7, 4}, {10, 4}, {11, 5}, {40, 5}};
    for (const auto& c : cases)
        EXPECT_EQ(ByteToCharacterOffset(text, c.n), c.expected) << "n = " << c.n;
}

TEST(TextOffsets, CharacterAndCodeUnitOffsets)
{
    // a, 😀, b: code units a, high surrogate, low surrogate, b.
    const std::u16string text = u"a\U0001F600b";
    ASSERT_EQ(text.size(), 4u);
    const struct {
        uint64_t character;
        uint64_t unit;
    } toUnit[] = {{0, 0}, {1, 1}, {2, 3}, {3, 4}};
    for (const auto& c : toUnit)
        EXPECT_EQ(CharacterToCodeUnitOffset(text, c.character), c.unit) << "character " << c.character;
    const struct {
        uint64_t unit;
        uint64_t character;
    } toCharacter[] = {{0, 0}, {1, 1}, {3, 2}, {4, 3}};
    for (const auto& c : toCharacter)
        EXPECT_EQ(CodeUnitToCharacterOffset(text, c.unit), c.character) << "unit " << c.unit;
    EXPECT_EQ(CharacterToCodeUnitOffset(u"", 0), 0u);
}
