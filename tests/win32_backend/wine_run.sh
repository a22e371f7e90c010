#!/usr/bin/env bash
# Runs a Windows test program under Wine in the CTest fixture's prefix and
# on its Xvfb (wine_fixture.sh). The test targets' emulator.
#
#   wine_run.sh STATE [--prefix NAME] PROGRAM [ARG...]   # NAME: prefix-120, prefix-144
set -euo pipefail
state=$1
shift
prefix=$state/prefix
if [ "${1:-}" = --prefix ]; then
  prefix=$state/$2
  shift 2
fi
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/lib/wine_env.sh
source "$here/../lib/wine_env.sh"
[ -f "$state/display" ] || { echo "no display: the wine fixture has not started" >&2; exit 1; }
DISPLAY=$(cat "$state/display")
export DISPLAY WINEPREFIX=$prefix
# The program's output goes through a file: the desktop process that its
# first window starts inherits it and lingers a second after the last
# window is gone, and CTest would wait for a pipe to close until then.
log=$(mktemp "$state/run.XXXXXX")
trap 'rm -f "$log"' EXIT
wine_program "$log" "$@"
