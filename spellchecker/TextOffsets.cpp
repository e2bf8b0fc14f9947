// Conversions between character (code point) positions and UTF-8 byte or UTF-16 code-unit positions.
#include "TextOffsets.h"

#include <algorithm>

namespace {
// A UTF-8 continuation byte has the bit pattern 10xxxxxx, and every other byte begins a character,
// so counting the others counts characters.
bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
bool isHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool isLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }
} // namespace

uint64_t ByteToCharacterOffset(std::string_view utf8, uint64_t n)
{
    // `n` is clamped to the text's size, so an `n` past the end counts the whole text.
    const auto end = utf8.begin() + static_cast<std::ptrdiff_t>(std::min<uint64_t>(n, utf8.size()));
    return static_cast<uint64_t>(std::count_if(utf8.begin(), end, [](char c) { return !isContinuationByte(c); }));
}

uint64_t CharacterToCodeUnitOffset(std::u16string_view s, uint64_t n)
{
    uint64_t started = 0;
    for (uint64_t i = 0; i < s.size(); ++i) {
        // Low surrogates are skipped so that a pair counts once: for "a", a surrogate pair, then
        // "b", n = 2 returns 3.
        if (isLowSurrogate(s[i]))
            continue;
        if (started == n)
            return i;
        ++started;
    }
    return s.size();
}

uint64_t CodeUnitToCharacterOffset(std::u16string_view s, uint64_t u)
{
    const auto end = s.begin() + static_cast<std::ptrdiff_t>(std::min<uint64_t>(u, s.size()));
    return static_cast<uint64_t>(std::count_if(s.begin(), end, [](char16_t c) { return !isHighSurrogate(c); }));
}
