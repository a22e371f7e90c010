#!/usr/bin/env bash
# Builds everything and runs every test: the engine's, the window's on Qt's
# offscreen platform, and the end-to-end ones under Xvfb; builds the benchmarks too.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGYRODIAL_BENCH=ON
cmake --build build -j "$(nproc)"
ctest --test-dir build --output-on-failure -j "$(nproc)"
