#!/usr/bin/env bash
# The live benchmark runs to its report on X under a window manager: it
# drives the real form through the backend's own window, so a change of
# the layer can break it where no test of the program looks. Its figures
# are the benchmark's business, not this test's.
#
#   live_bench_runs.sh LIVE_BENCH
set -euo pipefail
bench=$1
source "$(dirname "$0")/../lib/display.sh"
start_xvfb --wm
display_tempdir
out=$DISPLAY_TEMPDIR/report
status=0
timeout -k 5 120 "$bench" 1 >"$out" 2>&1 || status=$?
if [ "$status" != 0 ]; then
  echo "live_bench 1 ended with status $status:" >&2
  cat "$out" >&2
  exit 1
fi
for figure in ticks_per_second cpu_ratio_to_bare_timer minimised_ticks_per_second \
              painting_timer_cpu_percent; do
  grep -q "^$figure " "$out" || { echo "no $figure in the report:" >&2; cat "$out" >&2; exit 1; }
done
