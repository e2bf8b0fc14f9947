#!/usr/bin/env bash
# Builds Orvela and starts it.
set -euo pipefail
cd "$(dirname "$0")"
tools/setup.sh
BUILD=build/release
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVELA_TESTS=OFF >/dev/null
cmake --build "$BUILD"
if [ -x "$BUILD/app/Orvela" ]; then
  exec "$BUILD/app/Orvela" "$@"
fi
echo "Orvela's libraries are built, but the application window is not built yet: there is nothing to start."
