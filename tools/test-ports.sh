#!/usr/bin/env bash
# Builds Gyrodial for every target this machine can build and run, each in its
# own folder under build-ports/, runs its tests (cross targets under qemu-user
# or wine) and prints a table: tests passed, the two day hashes (one simulated
# day's fields and LEDs, and its blade points), which must equal
# tests/engine/day_hash.expected everywhere. Fails if any target fails.
# Usage: tools/test-ports.sh [TARGET...]   (default: all; names as in the table)
set -uo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh --ports || exit 1

out=$PWD/build-ports
jobs=$(nproc)
mkdir -p "$out"

# name | compiler | what runs | toolchain file ("" for this machine's GCC) | CMake options
targets=(
  "x86-64-gcc|GCC 12|engine, x87 fast path||-DGYRODIAL_WINDOW=OFF"
  "x86-64-gcc-soft|GCC 12|engine, software extended||-DGYRODIAL_WINDOW=OFF -DGYRODIAL_SOFT_EXTENDED=ON"
  "x86-64-clang|Clang 14|engine and window|x86_64-linux-clang|"
  "i386|GCC 12 -m32 SSE2|engine|i386-linux-gnu|-DGYRODIAL_WINDOW=OFF"
  "aarch64|GCC 12 cross, qemu|engine and window (offscreen)|aarch64-linux-gnu|-DGYRODIAL_ARM64_SYSROOT=$out/arm64/root -DQT_HOST_PATH=/usr"
  "windows-x64|mingw-w64 GCC 12, wine|engine|x86_64-w64-mingw32|-DGYRODIAL_WINDOW=OFF"
)

wanted=("$@")
selected() {
  [ ${#wanted[@]} -eq 0 ] && return 0
  local w
  for w in "${wanted[@]}"; do [ "$w" = "$1" ] && return 0; done
  return 1
}

# Builds and tests one target; its whole output goes to build-ports/NAME.log.
run_target() {
  local name=$1 toolchain=$2 options=$3
  local dir=$out/$name
  local args=(-S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo)
  [ -n "$toolchain" ] && args+=(--toolchain "cmake/toolchains/$toolchain.cmake")
  # shellcheck disable=SC2206  # options are words without spaces
  args+=($options)
  if [ "$name" = aarch64 ]; then
    tools/arm64-sysroot.sh "$out/arm64" || return 1
  fi
  cmake "${args[@]}" || return 1
  cmake --build "$dir" -j "$jobs" || return 1
  local status=0
  ctest --test-dir "$dir" --output-on-failure -j "$jobs" --timeout 1500 || status=1
  if [ "$name" = windows-x64 ]; then  # the prefix's server goes with its tests
    WINEPREFIX=$dir/wineprefix /usr/lib/wine/wineserver64 -k 2>/dev/null || true
  fi
  return $status
}

rows=() passed=0 failed=0
for entry in "${targets[@]}"; do
  IFS='|' read -r name compiler what toolchain options <<<"$entry"
  selected "$name" || continue
  log=$out/$name.log
  echo "== $name: $compiler ($what)"
  start=$SECONDS
  if run_target "$name" "$toolchain" "$options" >"$log" 2>&1; then
    result=ok
    passed=$((passed + 1))
  else
    result=FAILED
    failed=$((failed + 1))
    tail -40 "$log"
  fi
  seconds=$((SECONDS - start))
  tests=$(sed -n 's/^[0-9]*% tests passed, \([0-9]*\) tests failed out of \([0-9]*\)$/\1 \2/p' "$log" |
          head -1 | awk '{print $2 - $1 "/" $2}')
  # The day hashes as the target printed them, from the tests' own output; the
  # last lines win, a failing check printing the expected lines first.
  testlog=$out/$name/Testing/Temporary/LastTest.log
  day=$(grep -Eo '^day [0-9a-f]{16}$' "$testlog" 2>/dev/null | tail -1 | cut -d' ' -f2)
  blade=$(grep -Eo '^blade [0-9a-f]{16}$' "$testlog" 2>/dev/null | tail -1 | cut -d' ' -f2)
  rows+=("$(printf '%-16s %-24s %-30s %-8s %-16s %-16s %5ss %s' "$name" "$compiler" "$what" \
            "${tests:--}" "${day:--}" "${blade:--}" "$seconds" "$result")")
done

echo
printf '%-16s %-24s %-30s %-8s %-16s %-16s %6s %s\n' target compiler "what runs" tests day blade time result
printf '%s\n' "${rows[@]}"
printf 'expected: %s\n' "$(tr '\n' ' ' <tests/engine/day_hash.expected)"
echo "logs: build-ports/TARGET.log"
echo "ports: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
