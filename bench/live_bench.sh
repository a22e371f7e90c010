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

n=80
while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
Xvfb ":$n" -screen 0 640x480x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb=$!
busy=()
cleanup() {
  for p in "${busy[@]}"; do kill "$p" 2>/dev/null || true; done
  kill "$xvfb" 2>/dev/null || true
  wait 2>/dev/null || true
}
trap cleanup EXIT
export DISPLAY=":$n"
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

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
  busy+=($!)
done
"$bench" "$seconds"
