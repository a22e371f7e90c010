#!/usr/bin/env bash
# A display lost under the running window ends the program with one line
# of its own on standard error (Qt's may stand before it) and status 1: no
# crash, no abort, no hang, and no death by SIGPIPE when nobody reads
# standard error any more. The clock runs natively on Wayland, and a
# normal close still exits 0.
# Usage: display_lost_test.sh GYRODIAL
set -uo pipefail
program=$1
source "$(dirname "$0")/../lib/display.sh"
source "$(dirname "$0")/../lib/ticking.sh"
display_tempdir
work=$DISPLAY_TEMPDIR
fail=0

_gone() {
  ! kill -0 "$1" 2>/dev/null
}
# Sets ended to the status of PID once it has ended, or "hang" after
# SECONDS by the clock (not in a subshell: only this shell can wait for its
# children).
end_of() {
  local pid=$1 seconds=$2
  if ! display_poll "$seconds" _gone "$pid"; then
    kill -KILL "$pid"
    wait "$pid" 2>/dev/null
    ended=hang
  else
    wait "$pid"
    ended=$?
  fi
}

# expect_end DESCRIPTION PID LINE_PATTERN: status 1, and the program's own
# lines on standard error are exactly one, matching the pattern.
expect_end() {
  local what=$1 pid=$2 pattern=$3
  end_of "$pid" 20
  local status=$ended
  local own
  own=$(grep '^gyrodial:' "$work/err")
  if [ "$status" != 1 ] || [ "$(grep -c . <<<"$own")" -ne 1 ] ||
    ! grep -Eq "^gyrodial: $pattern\$" <<<"$own"; then
    echo "FAIL ($what): status $status, stderr: $(cat "$work/err")"
    fail=1
  else
    echo "ok ($what): $own"
  fi
}

# Starts the clock on the X display just started (pid in `pid`) and sets
# `window` to its window, empty if none shows within 20 s. Standard error
# goes to $work/err, or to the descriptor given.
start_on_x() {
  local to
  exec {to}>"$work/err"
  [ $# -gt 0 ] && exec {to}>&"$1"
  env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" 2>&"$to" &
  exec {to}>&-
  pid=$!
  display_track "$pid"
  window=$(display_find_window 60 --name '^Gyrodial$')
}

# The X server killed under the window.
start_xvfb || exit 1
start_on_x
if [ -n "$window" ]; then
  kill "$XVFB_PID"
  expect_end "X server killed" "$pid" \
    "lost the display: the connection to the X server on DISPLAY $DISPLAY broke"
else
  echo "FAIL (X server killed): no window"; fail=1
fi

# The connection closed by xkill, the X server living on.
start_xvfb || exit 1
start_on_x
if [ -n "$window" ]; then
  xkill -id "$window" >/dev/null
  expect_end "connection closed by xkill" "$pid" \
    "lost the display: the connection to the X server on DISPLAY $DISPLAY broke"
else
  echo "FAIL (xkill): no window"; fail=1
fi

# The X server killed while nobody reads standard error: Qt's line and the
# program's fail to be written, and the status is 1 all the same.
display_unread_pipe
start_xvfb || exit 1
start_on_x "$DISPLAY_UNREAD_FD"
if [ -n "$window" ]; then
  kill "$XVFB_PID"
  end_of "$pid" 20
  if [ "$ended" != 1 ]; then
    echo "FAIL (X server killed, standard error unread): status $ended"; fail=1
  else
    echo "ok (X server killed, standard error unread): status 1"
  fi
else
  echo "FAIL (X server killed, standard error unread): no window"; fail=1
fi

# A normal close, by the window manager.
start_xvfb --wm || exit 1
start_on_x
# Closed once it ticks, its frame and all in place.
if [ -n "$window" ] && ticking_x 60 "$window"; then
  xdotool windowactivate --sync "$window" key --clearmodifiers alt+F4
  xdotool keyup alt F4
  end_of "$pid" 20
  status=$ended
  if [ "$status" != 0 ] || grep -q '^gyrodial:' "$work/err"; then
    echo "FAIL (normal close): status $status, stderr: $(cat "$work/err")"; fail=1
  else
    echo "ok (normal close): status 0"
  fi
elif [ -n "$window" ]; then
  echo "FAIL (normal close): not seen ticking ($TICKING_WHY)"; fail=1
else
  echo "FAIL (normal close): no window"; fail=1
fi

# Natively on Wayland: it starts, ticks, is seen ticking again in a new
# series of looks (a clock that ticks at first and then ends or stops fails
# it), and ends with its line when the compositor is killed under it.
start_weston_looked_at || exit 1
env -u DISPLAY -u QT_QPA_PLATFORM "$program" 2>"$work/err" &
pid=$!
display_track "$pid"
if ! ticking_wayland 60; then
  echo "FAIL (Wayland): the clock is not seen ticking ($TICKING_WHY); stderr: $(cat "$work/err")"
  fail=1
else
  if ! ticking_wayland 60; then
    echo "FAIL (Wayland): no longer ticking ($TICKING_WHY); stderr: $(cat "$work/err")"; fail=1
  elif ! kill -0 "$pid" 2>/dev/null; then
    echo "FAIL (Wayland): ended while ticking; stderr: $(cat "$work/err")"; fail=1
  else
    echo "ok (Wayland): seen ticking twice"
    kill "$WESTON_PID"
    expect_end "compositor killed" "$pid" \
      "lost the display: the connection to the Wayland compositor on WAYLAND_DISPLAY $WAYLAND_DISPLAY broke"
  fi
fi
exit $fail
