// One misspelled word that a host's spell check reports in a paragraph's text.
#pragma once

#include <cstdint>

class FTSpellCheckWord {
public:
    FTSpellCheckWord(int64_t start, int64_t end) : wordStart(start), wordEnd(end) {}

    // 1-based positions of the word's first and last character (inclusive) in the text that was checked.
    int64_t wordStart = 0;
    int64_t wordEnd = 0;
};
