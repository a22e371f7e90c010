#!/usr/bin/env bash
# Builds the Gyrodial program alone (not the tests) and starts the clock window.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)" --target gyrodial
exec build/ui/gyrodial
