// Small helpers shared by the test programs.
#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>

class QImage;
#include <functional>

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

// Runs the Qt event loop until `done` answers true or `timeoutMs` passes; answers whether `done` held.
bool waitUntil(const std::function<bool()>& done, int timeoutMs = 2000);

// Runs the Qt event loop for `ms` milliseconds.
void pump(int ms);

// The path of a fixture file in the calling test folder's data/ directory.
QString dataPath(const QString& dataDir, const QString& name);

// Compares `drawn` with the reference picture `name`.png of `referenceDir`: equal, each channel within 8,
// pixel for pixel, at the drawn image's pixel size. A differing picture is saved as `name`-actual.png in
// `actualDir`. With ORVELA_UPDATE_REFERENCE=1 the reference is drawn again instead, after an intended
// change of the drawing.
void compareWithReference(const QImage& drawn, const QString& referenceDir, const QString& actualDir,
                          const QString& name);

} // namespace testsupport
