#!/usr/bin/env bash
# Builds Gyrodial and starts the clock window.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)"
echo "Built: the clock engine and its tests (the window comes next)."
