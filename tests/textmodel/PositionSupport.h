// A position's three values as one comparable, printable record, so tests state expected places in one line.
#pragma once

#include "FTInsertionOffset.h"

#include <cstdint>
#include <ostream>

struct Pos {
    int64_t paragraph;
    int64_t offset;
    bool bias;
};

inline bool operator==(const Pos& a, const Pos& b)
{
    return a.paragraph == b.paragraph && a.offset == b.offset && a.bias == b.bias;
}

inline std::ostream& operator<<(std::ostream& os, const Pos& p)
{
    return os << "(" << p.paragraph << ", " << p.offset << ", " << (p.bias ? "true" : "false") << ")";
}

inline Pos posOf(const FTInsertionOffset& io)
{
    return {io.paragraph, io.offset, io.bias};
}
