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
on_x=$("$bench" "$seconds")
echo "$on_x"

echo "== natively on Wayland (headless Weston), idle machine"
on_wayland=$(
  source tests/lib/display.sh
  start_weston
  env -u DISPLAY QT_QPA_PLATFORM=wayland "$bench" "$seconds"
)
echo "$on_wayland"

# Wayland against X: the clock, and the timers that show what Qt and the
# window system cost by themselves for the same wake-ups and paints.
echo "== Wayland against X, idle machine"
figure() { awk -v key="$1" '$1 == key { print $2 }' <<<"$2"; }
peak() { awk '$1 == "peak_rss_mib" { print $2 }' <<<"$1"; }
for key in cpu_percent bare_timer_cpu_percent painting_timer_cpu_percent; do
  x=$(figure "$key" "$on_x")
  w=$(figure "$key" "$on_wayland")
  [ -n "$x" ] && [ -n "$w" ] && awk -v k="$key" -v x="$x" -v w="$w" \
    'BEGIN { printf "%-26s %.2f times X (%s %% against %s %%)\n", k, w / x, w, x }'
done
x=$(peak "$on_x")
w=$(peak "$on_wayland")
[ -n "$x" ] && [ -n "$w" ] && awk -v x="$x" -v w="$w" \
  'BEGIN { printf "%-26s %.2f times X (%s MiB against %s MiB)\n", "peak_rss_mib", w / x, w, x }'

echo "== every core busy"
for _ in $(seq "$(nproc)"); do
  bash -c 'while :; do :; done' &
  display_track $!
done
"$bench" "$seconds"
