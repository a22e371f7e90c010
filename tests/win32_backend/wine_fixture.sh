#!/usr/bin/env bash
# The CTest fixture of the Win32 backend's tests under Wine: one private,
# quiet Wine prefix with a wineserver kept alive for the whole run (a test
# then starts in a tenth of a second, not two), two more set to 120 and
# 144 dpi for the high-resolution suites, and an Xvfb with the openbox
# window manager for their windows. Without a window manager Wine waits
# 2 s for each window it hides or destroys to be withdrawn.
#
#   wine_fixture.sh start STATE TEMPLATE  # makes STATE/{prefix,prefix-120,prefix-144}, starts X
#   wine_fixture.sh stop STATE            # ends the wineservers, openbox and Xvfb
#
# TEMPLATE is the prefix tests/windows_delivery/make_prefix.sh makes (it marks it
# complete): the base prefix is a copy of it.
#
# STATE/display holds the X display for wine_run.sh; STATE/xvfb.pid and
# STATE/openbox.pid the servers' processes, ended by those ids. The prefixes stay for the next run
# (a new one takes Wine some 10 s); a program started in one without a
# display would spoil its wineserver's session, so no_display_test.sh
# clones a prefix of its own.
set -euo pipefail
action=$1
state=$2
template=${3:-}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/lib/wine_env.sh
source "$here/../lib/wine_env.sh"

# Runs COMMAND every tenth of a second until it succeeds, for up to SECONDS
# by the clock on the wall (a loaded machine may take far longer for a turn
# than its pause); 1 if it never did.
wait_until() {
  local end=$(($(date +%s) + $1))
  shift
  until "$@" 2>/dev/null; do
    [ "$(date +%s)" -lt "$end" ] || return 1
    sleep 0.1
  done
}

start() {
  mkdir -p "$state"
  stop 2>/dev/null || true
  # Xvfb takes a free display number itself and writes it once it accepts
  # clients.
  rm -f "$state/display"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset \
    3>"$state/display.new" </dev/null >"$state/xvfb.log" 2>&1 &
  echo $! >"$state/xvfb.pid"
  wait_until 30 test -s "$state/display.new" ||
    { echo "in 30 s Xvfb did not start:" >&2; cat "$state/xvfb.log" >&2; exit 1; }
  echo ":$(head -1 "$state/display.new")" >"$state/display"
  rm -f "$state/display.new"
  export DISPLAY
  DISPLAY=$(cat "$state/display")
  openbox --sm-disable </dev/null >"$state/openbox.log" 2>&1 &
  echo $! >"$state/openbox.pid"
  # A window manager announces itself on the root window. Without one the
  # tests still run, each of Wine's windows 2 s slower: said, not failed.
  wait_until 30 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' ||
    { echo "in 30 s openbox did not start; the tests go on without it:" >&2
      cat "$state/openbox.log" >&2; }

  # The base prefix, at 96 dpi, and one set to 120 and one to 144 dpi: the
  # base one's files linked, its registry copied (the server rewrites
  # those), then the resolution set. Ending a server writes its registry out.
  if [ ! -f "$state/prefix/system.reg" ]; then
    [ -f "$template/.complete" ] || { echo "no wine prefix made in $template" >&2; exit 1; }
    clone_prefix "$template" "$state/prefix"
    # A test that crashes ends with a backtrace on its output, not a dialog
    # box waiting for a user.
    WINEPREFIX=$state/prefix "$WINE" reg add 'HKCU\Software\Wine\WineDbg' \
      /v ShowCrashDialog /t REG_DWORD /d 0 /f </dev/null >/dev/null 2>&1
    WINEPREFIX=$state/prefix "$WINESERVER" -k 2>/dev/null || true
    rm -rf "$state/prefix-120" "$state/prefix-144"
  fi
  for dpi in 120 144; do
    [ -f "$state/prefix-$dpi/system.reg" ] && continue
    clone_prefix "$state/prefix" "$state/prefix-$dpi"
    WINEPREFIX=$state/prefix-$dpi "$WINE" reg add 'HKCU\Control Panel\Desktop' \
      /v LogPixels /t REG_DWORD /d "$dpi" /f </dev/null >/dev/null 2>&1
    WINEPREFIX=$state/prefix-$dpi "$WINESERVER" -k 2>/dev/null || true
  done
  # A server of each that stays until stop, and the services of its
  # session started now: whatever starts them hands them its output, and
  # CTest waits for a test's output to close.
  for prefix in "$state/prefix" "$state/prefix-120" "$state/prefix-144"; do
    WINEPREFIX=$prefix "$WINESERVER" -k 2>/dev/null || true
    WINEPREFIX=$prefix "$WINESERVER" -p </dev/null >/dev/null 2>&1
    WINEPREFIX=$prefix "$WINE" cmd /c exit </dev/null >/dev/null 2>&1
  done
}

stop() {
  for prefix in "$state/prefix" "$state/prefix-120" "$state/prefix-144"; do
    [ -d "$prefix" ] && WINEPREFIX=$prefix "$WINESERVER" -k 2>/dev/null || true
  done
  for server in openbox xvfb; do
    if [ -f "$state/$server.pid" ]; then
      kill "$(cat "$state/$server.pid")" 2>/dev/null || true
      rm -f "$state/$server.pid"
    fi
  done
  rm -f "$state/display"
}

case $action in
  start) start ;;
  stop) stop ;;
  *) echo "usage: $0 start|stop STATE" >&2; exit 2 ;;
esac
