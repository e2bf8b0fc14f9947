#!/usr/bin/env bash
# Builds the sanitizer test flavour and runs every test through CTest.
set -euo pipefail
cd "$(dirname "$0")"
tools/setup.sh
BUILD=build/test
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DORVELA_SANITIZE=ON >/dev/null
cmake --build "$BUILD"
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Offscreen tests set their own platform; the ones that need a display get Xvfb's.
xvfb-run -a ctest --test-dir "$BUILD" --output-on-failure -j "$(nproc)" "$@"
