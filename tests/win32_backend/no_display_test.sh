#!/usr/bin/env bash
# The Win32 backend started with no display (Wine without DISPLAY): in a
# prefix of its own, cloned from the fixture's, since such a start spoils
# its wineserver's session for every later program.
#
#   no_display_test.sh STATE PROGRAM   # PROGRAM: no_display_check.exe
set -euo pipefail
state=$1
program=$2
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/lib/wine_env.sh
source "$here/../lib/wine_env.sh"
prefix=$state/prefix-nodisplay-$$
clone_prefix "$state/prefix" "$prefix"
cleanup() {
  WINEPREFIX=$prefix "$WINESERVER" -k 2>/dev/null || true
  rm -rf "$prefix" "$prefix.log"
}
trap cleanup EXIT
unset DISPLAY
# Into a file, not a pipe: the session's services, started by the program,
# hold its output until their server ends.
status=0
WINEPREFIX=$prefix "$WINE" "$program" </dev/null >"$prefix.log" 2>&1 || status=$?
output=$(cat "$prefix.log")
echo "$output"
[ "$status" -eq 0 ] || { echo "FAILED: status $status" >&2; exit 1; }
grep -q '^CanStart: no: .*display' <<<"$output" || { echo "FAILED: no reason naming the display" >&2; exit 1; }
grep -q '^error: the window cannot be created' <<<"$output" || { echo "FAILED: no error for the window" >&2; exit 1; }
