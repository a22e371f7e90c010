#!/usr/bin/env bash
# The live benchmark under wine: live_bench.exe (the real main form on the
# Win32 backend, counting its ticks and frames) and bare_window.exe (an
# empty window whose 5 ms high-resolution timer does nothing) run side by
# side under one Xvfb with openbox, each in a prefix of its own so that each
# has its own wineserver. Once both have settled, and past wine's first
# writing of the registry (the session's start, below), for SECONDS, it
# reports the clock's ticks and frames per second and the longest gap
# between two ticks, and for both the CPU time of the program and of its
# wineserver as a share of one core (utime + stime from /proc), their sum
# set against the bare window's (cpu_ratio_to_bare_window), and the peak
# resident memory (VmHWM). The rest of each prefix's processes (services,
# explorer) are given apart. Goals: at least 199.5 ticks per second, a CPU
# ratio of at most 1.5.
# Usage: bench/windows/live_bench_wine.sh [SECONDS] [BUILD]
#   (default 20 s; BUILD the Windows build folder, default build-windows,
#   configured with cmake/toolchains/x86_64-w64-mingw32.cmake)
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-20}
build=$(realpath "${2:-build-windows}")
clock_exe=$build/bench/windows/live_bench.exe
bare_exe=$build/bench/windows/bare_window.exe
for exe in "$clock_exe" "$bare_exe"; do
  [ -f "$exe" ] || { echo "build first: no $exe"; exit 1; }
done
template=$build/tests/windows_delivery/prefix-template
tests/windows_delivery/make_prefix.sh "$template"

source tests/lib/display.sh
source tests/windows_delivery/wine_lib.sh
start_xvfb --wm
display_tempdir
logs=$DISPLAY_TEMPDIR

# Starts a program in a prefix of its own with a wineserver in the
# foreground, whose process id is then known: sets PROGRAM_PID, SERVER_PID.
start_in_prefix() {
  local name=$1 exe=$2 dir=$build/bench/windows/$1.prefix
  wine_copy_prefix "$template" "$dir"
  WINEPREFIX=$dir "$WINESERVER" -f -p >"$logs/$name.server.log" 2>&1 &
  SERVER_PID=$!
  display_track "$SERVER_PID"
  # The server answers once its socket is there, in the folder wine names
  # after the prefix's device and inode; else wine64 would start another.
  local socket
  socket=$(stat -c '%d %i' "$dir" | awk -v uid="$(id -u)" \
    '{ printf "/tmp/.wine-%s/server-%x-%x/socket", uid, $1, $2 }')
  for _ in $(seq 100); do [ -S "$socket" ] && break; sleep 0.05; done
  WINEPREFIX=$dir "$WINE" "$exe" >"$logs/$name.log" 2>"$logs/$name.err" &
  PROGRAM_PID=$!
  display_track "$PROGRAM_PID"
}

# utime + stime of processes, in clock ticks.
cpu_ticks() {
  local total=0 pid fields
  for pid in "$@"; do
    fields=$(sed 's/.*) //' "/proc/$pid/stat" 2>/dev/null) || continue
    read -r -a f <<<"$fields"
    total=$((total + f[11] + f[12]))  # fields 14 and 15 of stat, after the name
  done
  echo "$total"
}
# The other processes of a prefix: those whose environment names it, but
# for the program and the server.
prefix_others() {
  local dir=$1 skip=" $2 $3 " pid
  for pid in $(ls /proc | grep -E '^[0-9]+$'); do
    [[ "$skip" == *" $pid "* ]] && continue
    { tr '\0' '\n' <"/proc/$pid/environ"; } 2>/dev/null | grep -qxF "WINEPREFIX=$dir" && echo "$pid"
  done
  return 0
}
peak_mib() {
  awk '/^VmHWM/ { printf "%.1f", $2 / 1024 }' "/proc/$1/status" 2>/dev/null || echo "?"
}
# The last line a program printed: "at SECONDS ticks N [presents N gap_ms N]".
last_line() { tail -1 "$logs/$1.log"; }
field() { awk -v key="$1" '{ for (i = 1; i < NF; i++) if ($i == key) print $(i + 1) }' <<<"$2"; }

started=$(date +%s)
start_in_prefix clock "$clock_exe"
clock_pid=$PROGRAM_PID clock_server=$SERVER_PID
start_in_prefix bare "$bare_exe"
bare_pid=$PROGRAM_PID bare_server=$SERVER_PID
timeout 30 xdotool search --sync --onlyvisible --name '^Gyrodial$' >/dev/null ||
  { echo "no Gyrodial window"; cat "$logs/clock.err"; exit 1; }
timeout 30 xdotool search --sync --onlyvisible --name '^bare window$' >/dev/null ||
  { echo "no bare window"; cat "$logs/bare.err"; exit 1; }
# Settled: both have started printing, and a little more.
sleep 3
grep -q . "$logs/clock.log" && grep -q . "$logs/bare.log" ||
  { echo "the programs print nothing:"; cat "$logs/clock.err" "$logs/bare.err"; exit 1; }
# And past wine's own start: 30 s after a session's first change to the
# registry (its programs' start makes some) the wineserver writes the
# registry out, holding every program of the prefix for some 40 ms, which
# costs the clock and the bare window alike eight ticks. It happens once;
# the stretch starts after it, in each prefix, or after 45 s without one.
written() {  # a registry file of the prefix written since the programs started
  local file
  for file in "$build/bench/windows/$1.prefix"/*.reg; do
    [ "$(stat -c %Y "$file")" -ge "$started" ] && return 0
  done
  return 1
}
for _ in $(seq 450); do
  written clock && written bare && break
  sleep 0.1
done
sleep 1

clock_others=$(prefix_others "$build/bench/windows/clock.prefix" "$clock_pid" "$clock_server")
bare_others=$(prefix_others "$build/bench/windows/bare.prefix" "$bare_pid" "$bare_server")
hz=$(getconf CLK_TCK)
start=$(date +%s.%N)
clock_from=$(last_line clock) bare_from=$(last_line bare)
read -r c0 cs0 co0 b0 bs0 bo0 <<<"$(cpu_ticks "$clock_pid") $(cpu_ticks "$clock_server") \
  $(cpu_ticks $clock_others) $(cpu_ticks "$bare_pid") $(cpu_ticks "$bare_server") \
  $(cpu_ticks $bare_others)"
sleep "$seconds"
read -r c1 cs1 co1 b1 bs1 bo1 <<<"$(cpu_ticks "$clock_pid") $(cpu_ticks "$clock_server") \
  $(cpu_ticks $clock_others) $(cpu_ticks "$bare_pid") $(cpu_ticks "$bare_server") \
  $(cpu_ticks $bare_others)"
elapsed=$(awk -v s="$start" -v e="$(date +%s.%N)" 'BEGIN { print e - s }')
clock_to=$(last_line clock) bare_to=$(last_line bare)
clock_peak=$(peak_mib "$clock_pid") bare_peak=$(peak_mib "$bare_pid")
server_peak=$(peak_mib "$clock_server")

# The longest gap of the lines printed within the stretch.
from_at=$(field at "$clock_from") to_at=$(field at "$clock_to")
longest=$(awk -v from="$from_at" -v to="$to_at" \
  '$2 > from && $2 <= to { for (i = 1; i < NF; i++) if ($i == "gap_ms" && $(i + 1) > m) m = $(i + 1) }
   END { printf "%.2f", m }' "$logs/clock.log")
rate() {  # per second between two lines, of a field
  awk -v a="$(field "$1" "$2")" -v b="$(field "$1" "$3")" \
    -v s="$(field at "$2")" -v e="$(field at "$3")" 'BEGIN { printf "%.2f", (b - a) / (e - s) }'
}
percent() { awk -v t="$1" -v hz="$hz" -v s="$elapsed" 'BEGIN { printf "%.2f", 100 * t / hz / s }'; }

echo "== under Xvfb and openbox, wine $("$WINE" --version), $(nproc) cores, ${seconds} s"
printf '%-32s %s\n' ticks_per_second "$(rate ticks "$clock_from" "$clock_to")"
printf '%-32s %s\n' longest_gap_ms "$longest"
printf '%-32s %s\n' paints_per_second "$(rate presents "$clock_from" "$clock_to")"
printf '%-32s %s\n' cpu_percent_program "$(percent $((c1 - c0)))"
printf '%-32s %s\n' cpu_percent_wineserver "$(percent $((cs1 - cs0)))"
clock_total=$((c1 - c0 + cs1 - cs0))
printf '%-32s %s\n' cpu_percent_together "$(percent "$clock_total")"
printf '%-32s %s\n' cpu_percent_other_wine_processes "$(percent $((co1 - co0)))"
printf '%-32s %s MiB (its wineserver %s MiB)\n' peak_rss "$clock_peak" "$server_peak"
echo "== bare window, side by side"
printf '%-32s %s\n' bare_ticks_per_second "$(rate ticks "$bare_from" "$bare_to")"
printf '%-32s %s\n' bare_cpu_percent_program "$(percent $((b1 - b0)))"
printf '%-32s %s\n' bare_cpu_percent_wineserver "$(percent $((bs1 - bs0)))"
bare_total=$((b1 - b0 + bs1 - bs0))
printf '%-32s %s\n' bare_cpu_percent_together "$(percent "$bare_total")"
printf '%-32s %s\n' bare_cpu_percent_other_wine_processes "$(percent $((bo1 - bo0)))"
printf '%-32s %s MiB\n' bare_peak_rss "$bare_peak"
printf '%-32s %s\n' cpu_ratio_to_bare_window \
  "$(awk -v c="$clock_total" -v b="$bare_total" 'BEGIN { if (b > 0) printf "%.2f", c / b; else print "-" }')"
