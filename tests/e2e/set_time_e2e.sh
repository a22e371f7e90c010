#!/usr/bin/env bash
# End to end, as a user would: start Gyrodial on a fresh X display (with
# --wm under the openbox window manager), click the picker's hours, type a
# time, click Set Time, wait a revolution, take a screenshot and check from
# its pixels that the hands show that time.
# Usage: set_time_e2e.sh [--wm] GYRODIAL HANDS_CHECK [SCREENSHOT.ppm]
set -euo pipefail
wm=()
if [ "${1:-}" = --wm ]; then wm=(--wm); shift; fi
program=$1 checker=$2
source "$(dirname "$0")/../lib/display.sh"
display_tempdir
work=$DISPLAY_TEMPDIR
shot=${3:-$work/shot.ppm}

start_xvfb ${wm[@]+"${wm[@]}"}
"$program" >"$work/out.log" 2>"$work/err.log" &
display_track $!
window=$(display_find_window 20 --name '^Gyrodial$') || true
[ -n "$window" ] || { echo "no Gyrodial window"; cat "$work/err.log"; exit 1; }
sleep 0.5

# The window's client area as the screen shows it: a window manager puts
# it in a frame of its own, so it is cut out of the whole screen. The
# checker reads a binary PPM of 8 bits a channel.
screenshot() {
  local info x y w h
  info=$(xwininfo -id "$window")
  x=$(awk '/Absolute upper-left X/ {print $NF}' <<<"$info")
  y=$(awk '/Absolute upper-left Y/ {print $NF}' <<<"$info")
  w=$(awk '/Width:/ {print $NF}' <<<"$info")
  h=$(awk '/Height:/ {print $NF}' <<<"$info")
  import -window root -crop "${w}x${h}+${x}+${y}" +repage -depth 8 "ppm:$1"
}

# Clicks the picker's hours at client (100, 18), types the digits of a
# time and clicks Set Time.
set_time() {
  xdotool mousemove --window "$window" 100 18 click 1
  sleep 0.2
  xdotool type --delay 50 "$1"
  sleep 0.2
  xdotool mousemove --window "$window" 44 20 click 1
}

set_time 170512
# One revolution is 1.94 s; on a slow machine give the blade a little longer.
sleep 2.5
for attempt in 1 2 3 4 5; do
  screenshot "$shot"
  if "$checker" "$shot" 17 5 >"$work/check.log"; then break; fi
  [ "$attempt" -lt 5 ] || { cat "$work/check.log"; exit 1; }
  sleep 1
done
cat "$work/check.log"

# One pixel of a screenshot, as ImageMagick names its colour.
pixel() {
  convert "$1" -format "%[pixel:p{$2,$3}]" info:
}
# Right of the picker, where nothing but the form's own colour is drawn.
background=$(pixel "$shot" 295 5)

# Under a window manager: set a time, minimise the window (or cover it) at
# once, show it again after more than a revolution. The blade went on
# drawing while hidden, so the new hands are whole on screen at once; a
# screen that missed it would still show the old ones, and would need the
# blade to sweep over old and new hands (half a second at the least) to
# show the new ones.
if [ ${#wm[@]} -gt 0 ]; then
  check_at_once() {
    # Shown again, the window is blank until the program has handled its
    # exposure, which a busy machine may put off for seconds: wait for the
    # form's colour, not for a fixed time.
    local waited
    for waited in $(seq 100); do
      screenshot "$shot"
      [ "$(pixel "$shot" 295 5)" = "$background" ] && break
      [ "$waited" -lt 100 ] || { echo "after $3, the window was not painted again"; exit 1; }
      sleep 0.1
    done
    # A screenshot taken as the blade crosses a hand shows that hand part
    # drawn; the blade is past it a few milliseconds later. One more
    # screenshot at once, then: far too soon for a sweep to mend a screen
    # that missed the hidden drawing.
    "$checker" "$shot" "$1" "$2" >"$work/check.log" || {
      screenshot "$shot"
      "$checker" "$shot" "$1" "$2" >"$work/check.log"
    } || {
      cat "$work/check.log"
      echo "after $3, the screen is not what the ticks drew"
      exit 1
    }
    cat "$work/check.log"
  }
  set_time 210000
  xdotool windowminimize --sync "$window"
  sleep 2.5
  xdotool windowactivate --sync "$window"
  check_at_once 21 0 "minimised"

  set_time 060000
  xmessage -geometry 640x480+0+0 -name cover "$(printf '%0800d' 0)" 2>/dev/null &
  cover=$!
  display_track "$cover"
  display_find_window 10 --classname '^cover$' >/dev/null
  sleep 2.5
  kill "$cover"
  check_at_once 6 0 "covered by another window"
fi

if grep -v 'XDG_RUNTIME_DIR' "$work/err.log" | grep -q .; then
  echo "unexpected error output:"; cat "$work/err.log"; exit 1
fi
