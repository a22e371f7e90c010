#!/usr/bin/env bash
# Makes the wine prefix that the tests in tests/windows/ copy (wine_lib.sh),
# once per build folder: a new prefix takes wine some 10 to 20 seconds, a
# copy of this one none. Made on a private X display, so that wine's
# session starts as it does for the tests, with a display.
# Usage: make_prefix.sh DIR
set -euo pipefail
dir=$1
[ -f "$dir/.complete" ] && exit 0
here=$(dirname "$0")
source "$here/../lib/display.sh"
source "$here/wine_lib.sh"
start_xvfb
rm -rf "$dir"
export WINEPREFIX=$dir
wine64 wineboot -i
"$WINESERVER" -w
touch "$dir/.complete"
