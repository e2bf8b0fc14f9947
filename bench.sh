#!/bin/sh
# Builds the benchmarks in Release (build/bench) and runs them offscreen; extra arguments go to the
# benchmark program (for example --benchmark_filter=Compose).
set -e
cd "$(dirname "$0")"
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVELA_BENCH=ON -DORVELA_TESTS=OFF >/dev/null
cmake --build build/bench -j 2 --target orvela_bench
QT_QPA_PLATFORM=offscreen build/bench/bench/orvela_bench "$@"
