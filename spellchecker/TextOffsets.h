// Conversions between character (code point) positions and UTF-8 byte or UTF-16 code-unit positions.
#pragma once

#include <cstdint>
#include <string_view>

// The number of characters that begin within the first `n` bytes of UTF-8 text.
uint64_t ByteToCharacterOffset(std::string_view utf8, uint64_t n);
// The index of the first code unit of character `n`; the string's length when `n` is at or past its end.
uint64_t CharacterToCodeUnitOffset(std::u16string_view s, uint64_t n);
// The number of characters within the first `u` code units (`u` at a character boundary).
uint64_t CodeUnitToCharacterOffset(std::u16string_view s, uint64_t u);
