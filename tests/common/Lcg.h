// The seeded generator of the tests and benches.
#pragma once

#include <cstddef>
#include <cstdint>

namespace testsupport {

// A small linear congruential generator: the same sequence on every standard library, so that a seeded test
// draws the same cases on every run.
struct Lcg {
    uint32_t state;
    uint32_t next()
    {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    }
    // A whole number in low..high, both included.
    int64_t between(int64_t low, int64_t high) { return low + int64_t(next() % uint32_t(high - low + 1)); }
    // An index below n.
    size_t pick(size_t n) { return size_t(next()) % n; }
};

} // namespace testsupport
