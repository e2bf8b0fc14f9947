// Small helpers shared by the test programs.
#pragma once

#include <QString>
#include <functional>

namespace testsupport {

// Runs the Qt event loop until `done` answers true or `timeoutMs` passes; answers whether `done` held.
bool waitUntil(const std::function<bool()>& done, int timeoutMs = 2000);

// Runs the Qt event loop for `ms` milliseconds.
void pump(int ms);

// The path of a fixture file in the calling test folder's data/ directory.
QString dataPath(const QString& dataDir, const QString& name);

} // namespace testsupport
