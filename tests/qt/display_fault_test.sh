#!/usr/bin/env bash
# Every display the program cannot use at start-up gives one line on
# standard error naming the platform and the server, and exit status 1,
# never Qt's abort; every platform list Qt accepts, the program accepts.
# Usage: display_fault_test.sh GYRODIAL
set -uo pipefail
program=$1
source "$(dirname "$0")/../lib/display.sh"

start_xvfb || exit 1
x=$DISPLAY
# A compositor that is gone leaves its socket behind.
start_weston || exit 1
stale=$WAYLAND_DISPLAY
kill -KILL "$WESTON_PID"
wait "$WESTON_PID" 2>/dev/null
[ -S "$XDG_RUNTIME_DIR/$stale" ] || { echo "no stale socket left to test with"; exit 1; }
start_weston || exit 1
wayland=$WAYLAND_DISPLAY
: >"$XDG_RUNTIME_DIR/regular-file"
unset DISPLAY WAYLAND_DISPLAY

fail=0
# fault DESCRIPTION LINE_PATTERN [VAR=VALUE...]: status 1 and exactly one
# line on standard error, matching the pattern.
fault() {
  local what=$1 pattern=$2
  shift 2
  local err status
  err=$(env -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE "$@" timeout 20 "$program" 2>&1 >/dev/null)
  status=$?
  if [ "$status" -ne 1 ] || [ "$(printf '%s\n' "$err" | grep -c .)" -ne 1 ] ||
    ! grep -Eq "^gyrodial: $pattern\$" <<<"$err"; then
    echo "FAIL ($what): status $status, stderr: $err"
    fail=1
  else
    echo "ok ($what): $err"
  fi
}

# runs DESCRIPTION [VAR=VALUE...]: the clock starts and keeps running, and
# says nothing of its own on standard error.
runs() {
  local what=$1
  shift
  local err
  err=$(mktemp)
  env -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE "$@" "$program" >/dev/null 2>"$err" &
  local pid=$!
  display_track "$pid"
  sleep 3
  if ! kill -0 "$pid" 2>/dev/null; then
    wait "$pid"
    echo "FAIL ($what): ended with status $?, stderr: $(cat "$err")"
    fail=1
  elif grep -q '^gyrodial:' "$err"; then
    echo "FAIL ($what): stderr: $(cat "$err")"
    fail=1
  else
    echo "ok ($what)"
  fi
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  rm -f "$err"
}

display="needs a graphical display"
fault "nothing set" "$display: neither DISPLAY nor WAYLAND_DISPLAY is set"
fault "dead X server" "$display: no X server answers on DISPLAY :4242 \(platform xcb\)" DISPLAY=:4242
fault "no such Wayland socket" \
  "$display: no Wayland compositor answers on WAYLAND_DISPLAY wayland-gyrodial-none \(platform wayland\); DISPLAY is not set \(platform xcb\)" \
  WAYLAND_DISPLAY=wayland-gyrodial-none
fault "stale Wayland socket" \
  "$display: no Wayland compositor answers on WAYLAND_DISPLAY $stale \(platform wayland\); DISPLAY is not set \(platform xcb\)" \
  WAYLAND_DISPLAY="$stale"
fault "Wayland socket a regular file" \
  "$display: no Wayland compositor answers on WAYLAND_DISPLAY regular-file \(platform wayland\).*" \
  WAYLAND_DISPLAY=regular-file
fault "stale Wayland socket and dead X" \
  "$display: no Wayland compositor answers on WAYLAND_DISPLAY $stale \(platform wayland\); no X server answers on DISPLAY :4242 \(platform xcb\)" \
  WAYLAND_DISPLAY="$stale" DISPLAY=:4242
fault "xcb asked for, only Wayland there" "$display: DISPLAY is not set \(platform xcb\)" \
  QT_QPA_PLATFORM=xcb WAYLAND_DISPLAY="$wayland"
fault "wayland asked for, only X there" \
  "$display: no Wayland compositor answers on wayland-0 \(WAYLAND_DISPLAY is not set\) \(platform wayland\)" \
  QT_QPA_PLATFORM=wayland DISPLAY="$x"
fault "unknown platform" "$display: Qt could not start the platform bogus" \
  QT_QPA_PLATFORM=bogus DISPLAY="$x"
# eglfs starts where there is a graphics device; it fails inside Qt where
# there is none.
if ! compgen -G "/dev/dri/card*" >/dev/null; then
  fault "platform that cannot start" "$display: Qt could not start the platform eglfs: .+" \
    QT_QPA_PLATFORM=eglfs DISPLAY="$x"
fi
fault "every entry of a list dead" \
  "$display: no X server answers on :4242 \(platform xcb\); no Wayland compositor answers on WAYLAND_DISPLAY $stale \(platform wayland\)" \
  QT_QPA_PLATFORM="xcb:display=:4242;wayland" WAYLAND_DISPLAY="$stale"

runs "X" DISPLAY="$x"
runs "Wayland" WAYLAND_DISPLAY="$wayland"
runs "fallback list, dead compositor first" QT_QPA_PLATFORM="wayland;xcb" \
  WAYLAND_DISPLAY="$stale" DISPLAY="$x"
runs "fallback list, dead X first" QT_QPA_PLATFORM="xcb;wayland" DISPLAY=:4242 \
  WAYLAND_DISPLAY="$wayland"
runs "xcb:display= without DISPLAY" QT_QPA_PLATFORM="xcb:display=$x"
runs "unknown name before a live X" QT_QPA_PLATFORM="bogus;xcb" DISPLAY="$x"
runs "offscreen" QT_QPA_PLATFORM=offscreen
exit $fail
