#!/usr/bin/env bash
# Makes the one wine prefix that every Windows test starts from: the
# scripts in tests/windows_delivery/ and the Win32 backend's fixture copy it, and
# so, with COPY, does the prefix the build runs its test programs in (the
# toolchain's emulator). Once per build folder: a new prefix takes wine
# some 10 to 20 seconds, a copy none. Made on a private X display, so that
# wine's session starts as it does for the tests, with a display; its
# server has ended before the prefix counts as made, so that nothing
# writes to what is copied.
# Usage: make_prefix.sh DIR [COPY]
set -euo pipefail
dir=$1
copy=${2:-}
here=$(dirname "$0")
source "$here/../lib/display.sh"
source "$here/wine_lib.sh"
if [ ! -f "$dir/.complete" ]; then
  start_xvfb
  rm -rf "$dir"
  WINEPREFIX=$dir wine64 wineboot -i
  WINEPREFIX=$dir "$WINESERVER" -w
  touch "$dir/.complete"
fi
# Copied beside it, then moved into place: a copy cut short is no copy.
if [ -n "$copy" ] && [ ! -f "$copy/.complete" ]; then
  clone_prefix "$dir" "$copy.new"
  rm -rf "$copy"
  mv "$copy.new" "$copy"
fi
