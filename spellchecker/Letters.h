// Whether some text holds a letter: tokens without one (numbers, dashes, symbols, emoji) are no words.
#pragma once

#include <string_view>

// True when the UTF-8 text holds at least one alphabetic character; text that is not valid UTF-8 counts
// as holding one, so that it is still checked.
bool ContainsLetter(std::string_view utf8);
