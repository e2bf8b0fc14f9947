// Steps through the words of a text from its word-break values (one per code unit).
#pragma once

#include <cstddef>
#include <vector>

// Break values as set by the word-boundary pass: 0 means a boundary right after this code unit.
// A word is a run of non-zero values together with the unit that ends it, so a one-unit token standing
// alone between two boundaries (a space, a comma, a one-letter word of one unit) is never a word.
class WordWalk {
public:
    explicit WordWalk(const std::vector<char>& breaks)
        : m_breaks(breaks)
    {
    }

    // Finds the next word at or after the current position; answers false at the end.
    bool next(size_t& first, size_t& count)
    {
        const size_t n = m_breaks.size();
        while (m_pos < n && m_breaks[m_pos] == 0)
            ++m_pos;
        if (m_pos >= n)
            return false;
        size_t j = m_pos + 1;
        while (j < n && m_breaks[j] != 0)
            ++j;
        if (j == n) // the last unit always ends a word; guard against a pass that says otherwise
            j = n - 1;
        first = m_pos;
        count = j - m_pos + 1;
        m_pos = j + 1;
        return true;
    }

private:
    const std::vector<char>& m_breaks;
    size_t m_pos = 0;
};
