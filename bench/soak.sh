#!/usr/bin/env bash
# The running program for a long while under a fresh Xvfb: its resident
# memory must stay flat after the first minute (growth under 1 MiB) and it
# must write nothing to standard error.
# Usage: bench/soak.sh [SECONDS]   (after building; default 600)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
program=build/ui/gyrodial
[ -x "$program" ] || { echo "build first: cmake --build build"; exit 1; }
source tests/lib/display.sh
display_tempdir
work=$DISPLAY_TEMPDIR
start_xvfb

"$program" 2>"$work/err.log" &
app=$!
display_track "$app"
rss() { awk '/^VmRSS/ {print $2}' "/proc/$app/status"; }
sleep 60
base=$(rss)
peak=$base
for ((t = 60; t < seconds; t += 10)); do
  sleep 10
  kill -0 "$app" 2>/dev/null || { echo "the program ended early"; exit 1; }
  now=$(rss)
  ((now > peak)) && peak=$now
done
echo "resident after 1 min: ${base} KiB, at most after: ${peak} KiB, growth $((peak - base)) KiB"
if [ -s "$work/err.log" ]; then echo "error output:"; cat "$work/err.log"; exit 1; fi
((peak - base < 1024)) || { echo "memory grew by 1 MiB or more"; exit 1; }
echo "soak of ${seconds} s: ok"
