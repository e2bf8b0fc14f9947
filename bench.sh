#!/bin/sh
# Builds the benchmarks in Release (build/bench) and runs them; extra arguments go to the benchmark program
# (for example --benchmark_filter=Compose). The OpenGL prompter frames and the program's prompting runs need
# a display: under a virtual X server when xvfb-run is there, else offscreen, where those are skipped.
set -e
cd "$(dirname "$0")"
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVELA_BENCH=ON -DORVELA_TESTS=OFF >/dev/null
cmake --build build/bench -j 3 --target orvela_bench
if command -v xvfb-run >/dev/null 2>&1; then
    # Two 1920 × 1080 screens side by side: the program's full-screen runs take the first, its dual-screen
    # runs both.
    QT_QPA_PLATFORM=xcb exec xvfb-run -a -s "-screen 0 3840x1080x24" build/bench/bench/orvela_bench "$@"
fi
QT_QPA_PLATFORM=offscreen exec build/bench/bench/orvela_bench "$@"
