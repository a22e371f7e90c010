#!/usr/bin/env bash
# Builds Gyrodial for every target this machine can build and run, each in its
# own folder under build-ports/, runs its tests (cross targets under qemu-user,
# wine or node) and prints a table: tests passed, the two day hashes (one simulated
# day's fields and LEDs, and its blade points), which must equal
# tests/engine/day_hash.expected everywhere, the two of the day's first hour
# (tests/engine/hour_hash.expected), and the two drawing hashes (an hour of
# the main form's drawing at 96 and 144 dpi), which must equal
# tests/toolkit/draw_hash.expected. Fails if any target fails.
# Usage: tools/test-ports.sh [--skip TARGET]... [TARGET...]
#   (default: all; names as in the table). CI skips x86-64-gcc: it is the
#   compiler and build type tools/test.sh has just built and tested.
set -uo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh --ports || exit 1

out=$PWD/build-ports
jobs=$(nproc)
mkdir -p "$out"

# name | compiler | toolchain file ("" for this machine's GCC) | CMake options
# | tests left out (a ctest -E pattern). Every build has the main engine (the
# x87 fast path on x86, else the software type), its software twin and the
# twin with 32-bit limbs; x86 builds also run the x87 left at 53 bits. Where a
# variant is the same code as another its tests are left out: on i386 the
# software type has no 128-bit integer, so it is the limbs variant already; on
# aarch64 the main engine is the software type itself, and so on wasm32, which
# has the 128-bit integer too. wasm32 builds no window program: its tests are
# the engine's and the component layer's on the headless backend, under node.
# The Cortex-M targets are bare metal (newlib-nano, our own startup code in
# cmake/cortex-m/), run under qemu-system-arm on a BBC micro:bit (M0) and an
# MPS2 AN386 (M4): the engine alone, with its GoogleTest suites (each test
# under qemu; on the M0 a micro:bit given 1 MB of flash and 4 MB of RAM),
# day_hash's whole day on the M4 and its first hour on the M0 (a whole day
# takes the M0 some 17 minutes), and the check that nothing of a hosted run
# time is linked; on the M0 also
# the propeller-clock firmware on the emulated micro:bit (firmware/), its
# column stream checked by a host build of firmware/tools/long_exposure.
targets=(
  "x86-64-gcc|GCC 12||-DGYRODIAL_WINDOW=OFF|"
  "x86-64-clang|Clang 14|x86_64-linux-clang||"
  "i386|GCC 12 -m32 -msse2|i386-linux-gnu|-DGYRODIAL_WINDOW=OFF|^(Limbs|DayHash_limbs)\\."
  "aarch64|GCC 12 cross, qemu-user|aarch64-linux-gnu|-DGYRODIAL_ARM64_SYSROOT=$out/arm64/root -DQT_HOST_PATH=/usr|^(Soft|DayHash_soft)\\."
  "windows-x64|mingw-w64 GCC 12, wine|x86_64-w64-mingw32||"
  "wasm32|emscripten 3.1.6, node|wasm32-emscripten|-DGYRODIAL_WINDOW=OFF|^(Soft|DayHash_soft)\\."
  "cortex-m0plus|arm-none-eabi GCC, qemu|cortex-m0plus||"
  "cortex-m4f|arm-none-eabi GCC, qemu|cortex-m4f||"
)

skipped=()
while [ "${1:-}" = --skip ]; do
  [ $# -ge 2 ] || { echo "--skip needs a target" >&2; exit 2; }
  skipped+=("$2")
  shift 2
done
wanted=("$@")
for w in ${wanted[@]+"${wanted[@]}"} ${skipped[@]+"${skipped[@]}"}; do
  printf '%s\n' "${targets[@]}" | grep -q "^$w|" || {
    echo "no target $w; the targets: $(printf '%s\n' "${targets[@]}" | cut -d'|' -f1 | tr '\n' ' ')" >&2
    exit 2
  }
done
selected() {
  local w
  for w in ${skipped[@]+"${skipped[@]}"}; do [ "$w" = "$1" ] && return 1; done
  [ ${#wanted[@]} -eq 0 ] && return 0
  for w in "${wanted[@]}"; do [ "$w" = "$1" ] && return 0; done
  return 1
}

# Builds and tests one target; its whole output goes to build-ports/NAME.log.
run_target() {
  local name=$1 toolchain=$2 options=$3 skip=$4
  local dir=$out/$name
  # Optimised as the program is shipped, without the debugging information:
  # that changes no instruction, and it is a fifth of the compiler's time.
  local args=(-S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo
              "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -DNDEBUG")
  [ -n "$toolchain" ] && args+=(--toolchain "cmake/toolchains/$toolchain.cmake")
  # shellcheck disable=SC2206  # options are words without spaces
  args+=($options)
  if [ "$name" = aarch64 ]; then
    tools/arm64-sysroot.sh "$out/arm64" || return 1
  fi
  cmake "${args[@]}" || return 1
  if [ "$name" = windows-x64 ]; then
    # The emulator's prefix (a copy of the one every wine test starts from)
    # made before anything runs in it, and its server kept alive for the
    # build's test discovery and the tests: a prefix that many programs
    # start making at once can fail one of them. Alive until the tests end,
    # not for a while after its last program: on a slow machine the build
    # has pauses longer than that, and a program that starts as its server
    # is leaving fails ("Connection reset by peer"). The session's services
    # started now, by a program of no output: the first program of a
    # session hands them its output, and they keep it open until the server
    # ends, which would hold up whatever reads it (CTest, test discovery).
    cmake --build "$dir" --target wine_prefix || return 1
    WINEPREFIX=$dir/wineprefix /usr/lib/wine/wineserver -p </dev/null >/dev/null 2>&1
    WINEPREFIX=$dir/wineprefix WINEDEBUG=-all /usr/lib/wine/wine64 cmd /c exit </dev/null >/dev/null 2>&1
  fi
  local status=0
  if cmake --build "$dir" -j "$jobs"; then
    local filter=()
    [ -n "$skip" ] && filter=(-E "$skip")
    ctest --test-dir "$dir" --output-on-failure -j "$jobs" --timeout 3000 "${filter[@]}" || status=1
  else
    status=1
  fi
  if [ "$name" = windows-x64 ]; then  # the prefix's server goes with its tests
    WINEPREFIX=$dir/wineprefix /usr/lib/wine/wineserver -k 2>/dev/null || true
  fi
  return $status
}

# Each day hash test of a build folder, with the two lines it printed (the
# last ones win: a failing check prints the expected lines first):
# "TEST DAY BLADE" per line.
day_hashes() {
  awk '/^[0-9]+\/[0-9]+ Test: (DayHash|HourHash|DrawHash)/ { name = $3; names[name] = 1 }
       /^ *(day|hour|drawing_96) [0-9a-f]+$/   && name != "" { day[name] = $2 }
       /^ *(blade|hour_blade|drawing_144) [0-9a-f]+$/ && name != "" { blade[name] = $2 }
       /^<end of output>/ { name = "" }
       END { for (n in names) print n, (n in day ? day[n] : "-"), (n in blade ? blade[n] : "-") }' \
    "$1/Testing/Temporary/LastTest.log" 2>/dev/null | sort
}
# The day hash tests in the table's order, and what each one computes with.
variants=(
  "DayHash.MatchesTheExpectedDay|main engine"
  "DayHash_soft.MatchesTheExpectedDay|software extended"
  "DayHash_limbs.MatchesTheExpectedDay|software, 32-bit limbs"
  "DayHash.SameWithTheX87At53Bits|x87 at 53 bits"
  "HourHash.MatchesTheExpectedHour|first hour, main engine"
  "DrawHash.MatchesTheExpectedHour|drawing, 96 and 144 dpi"
)
variant_order() {  # sort key of a test: its place in variants, unknown ones last
  local i
  for i in "${!variants[@]}"; do
    [ "${variants[$i]%%|*}" = "$1" ] && { echo "$i ${variants[$i]#*|}"; return; }
  done
  echo "${#variants[@]} $1"
}
read -r expected_day expected_blade < <(awk '{print $2}' tests/engine/day_hash.expected | tr '\n' ' ')
read -r expected_draw96 expected_draw144 < <(awk '{print $2}' tests/toolkit/draw_hash.expected | tr '\n' ' ')
read -r expected_hour expected_hour_blade < <(awk '{print $2}' tests/engine/hour_hash.expected | tr '\n' ' ')

# What a failed target's log says of its failure: each failed test's output
# (its last lines), or the log's end where the build failed. Printed after
# the table, where a log cut to its last lines still shows it.
what_failed() {
  local dir=$1 log=$2 list=$1/Testing/Temporary/LastTestsFailed.log
  echo "== $(basename "$dir") failed:"
  if [ -s "$list" ] && grep -q "tests failed out of" "$log"; then
    cut -d: -f2- "$list" | head -5 | while read -r test; do
      echo "-- $(grep -m1 -F -- " - $test (" "$log" | sed 's/^[[:space:]]*[0-9]* - //')"
      awk -v t="$test" '$2 == "Testing:" && $3 == t { n = 0; on = 1; next }
                        on { line[n++] = $0 } /^Test (Passed|Failed)/ { on = 0 }
                        END { for (i = (n > 25 ? n - 25 : 0); i < n; i++) print line[i] }' \
        "$dir/Testing/Temporary/LastTest.log"
    done
  else
    tail -30 "$log"
  fi
}

rows=() passed=0 failed=0 failures=()
format='%-13s %-24s %-9s %-23s %-16s %-16s %s'
for entry in "${targets[@]}"; do
  IFS='|' read -r name compiler toolchain options skip <<<"$entry"
  selected "$name" || continue
  log=$out/$name.log
  echo "== $name: $compiler"
  start=$SECONDS
  if run_target "$name" "$toolchain" "$options" "$skip" >"$log" 2>&1; then
    result=ok
  else
    result=FAILED
    failures+=("$(what_failed "$out/$name" "$log")")
  fi
  seconds=$((SECONDS - start))
  tests=$(sed -n 's/^[0-9]*% tests passed, \([0-9]*\) tests failed out of \([0-9]*\)$/\1 \2/p' "$log" |
          head -1 | awk '{print $2 - $1 "/" $2}')
  mapfile -t hashes < <(day_hashes "$out/$name" | while read -r test day blade; do
                          read -r order label <<<"$(variant_order "$test")"
                          echo "$order|$label|$day|$blade"
                        done | sort -n)
  [ ${#hashes[@]} -gt 0 ] || { hashes=("0|no day hash|-|-"); result=FAILED; }
  first=1
  for h in "${hashes[@]}"; do
    IFS='|' read -r _ label day blade <<<"$h"
    same=same want_day=$expected_day want_blade=$expected_blade
    if [[ $label == drawing* ]]; then want_day=$expected_draw96 want_blade=$expected_draw144; fi
    if [[ $label == "first hour"* ]]; then want_day=$expected_hour want_blade=$expected_hour_blade; fi
    [ "$day" = "$want_day" ] && [ "$blade" = "$want_blade" ] || { same=DIFFERS; result=FAILED; }
    if [ $first = 1 ]; then
      rows+=("$(printf "$format" "$name" "$compiler" "${tests:--}" "$label" "$day" "$blade" "$same")")
    else
      rows+=("$(printf "$format" "" "" "" "$label" "$day" "$blade" "$same")")
    fi
    first=0
  done
  rows+=("$(printf "%-13s %s, %ss" "" "$result" "$seconds")")
  if [ $result = ok ]; then passed=$((passed + 1)); else failed=$((failed + 1)); fi
done

echo
printf "$format\n" target compiler tests "day hash of" day blade "vs expected"
printf '%s\n' "${rows[@]}"
printf "$format\n" expected "(tests/engine/day_hash.expected)" "" "" "$expected_day" "$expected_blade" ""
printf "$format\n" "" "(tests/toolkit/draw_hash.expected)" "" "drawing" "$expected_draw96" "$expected_draw144" ""
printf "$format\n" "" "(tests/engine/hour_hash.expected)" "" "first hour" "$expected_hour" "$expected_hour_blade" ""
echo "logs: build-ports/TARGET.log"
[ ${#failures[@]} -gt 0 ] && printf '%s\n' "${failures[@]}"
echo "ports: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
