#!/usr/bin/env bash
# Runs the live benchmark under a fresh Xvfb: once on an idle machine, once
# with every core kept busy by loops this script starts and ends itself;
# and natively on Wayland under a headless Weston, idle.
# Usage: bench/live_bench.sh [SECONDS]   (after building; default 20 s)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
bench=build/bench/live_bench
[ -x "$bench" ] || { echo "build first: cmake --build build"; exit 1; }
source tests/lib/display.sh
start_xvfb --wm  # a window manager, so that the window can be minimised

echo "== idle machine ($(nproc) cores)"
"$bench" "$seconds"

echo "== natively on Wayland (headless Weston), idle machine"
(
  source tests/lib/display.sh
  start_weston
  env -u DISPLAY QT_QPA_PLATFORM=wayland "$bench" "$seconds"
)

echo "== every core busy"
for _ in $(seq "$(nproc)"); do
  bash -c 'while :; do :; done' &
  display_track $!
done
"$bench" "$seconds"
