#!/usr/bin/env bash
# Builds Orvela and starts it. The program runs in the caller's folder, so files named on the command line
# are found where the caller sees them, and a first save is not offered inside the source tree.
set -euo pipefail
HERE="$(cd "$(dirname "$0")" && pwd)"
BUILD="$HERE/build/release"
(
  cd "$HERE"
  tools/setup.sh
  cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVELA_TESTS=OFF >/dev/null
  cmake --build "$BUILD"
)
if [ -x "$BUILD/app/Orvela" ]; then
  exec "$BUILD/app/Orvela" "$@"
fi
echo "Orvela's libraries are built, but the application window is not built yet: there is nothing to start."
