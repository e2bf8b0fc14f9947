// Small helpers shared by the test programs.
#pragma once

#include "Lcg.h"

#include <QString>

#include <cstddef>
#include <cstdint>

class QImage;
#include <functional>

namespace testsupport {

// Runs the Qt event loop until `done` answers true or `timeoutMs` passes; answers whether `done` held. The
// limit is generous: it costs nothing when the condition comes, and a busy machine delays timers and the X
// server's events by seconds.
bool waitUntil(const std::function<bool()>& done, int timeoutMs = 20000);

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
