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
window=$(display_find_window 60 --name '^Gyrodial$') || true
[ -n "$window" ] || { echo "no Gyrodial window"; cat "$work/err.log"; exit 1; }

# Every step waits for what the next one needs, seen on the screen, for up
# to a generous deadline: a loaded machine may take seconds for any of
# them. On a timeout the step says what it waited for and what it last saw,
# and the last screenshot stays in $shot.
fail() {
  echo "FAIL: $*"
  echo "last screenshot: $shot"
  exit 1
}

# The window's client area as the screen shows it: a window manager puts
# it in a frame of its own, so it is cut out of the whole screen. The
# checker reads a binary PPM of 8 bits a channel.
place() {
  xwininfo -id "$window" | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
                                /Width:/ {w = $NF} /Height:/ {h = $NF}
                                END {printf "%sx%s+%s+%s\n", w, h, x, y}'
}
screenshot() {
  local before after
  before=$(place)
  # While a window shows again its place may lie off the screen for a
  # moment, and the crop fails; a window the window manager moved while
  # the screen was read gives a crop of something else. Either way the
  # caller looks again.
  import -window root -crop "$before" +repage -depth 8 "ppm:$1" 2>>"$work/import.log" &&
    after=$(place) && [ "$after" = "$before" ] ||
    { echo "the window at $before, then at ${after:-?}" >>"$work/import.log"; return 1; }
  shot_place=$before
}

# One pixel of a screenshot, as ImageMagick names its colour.
pixel() {
  convert "$1" -format "%[pixel:p{$2,$3}]" info:
}
# A checksum of a rectangle (W H X Y) of the last screenshot.
area() {
  convert "$shot" -crop "$1x$2+$3+$4" +repage -depth 8 rgb:- | md5sum
}
# How many pixels of a rectangle (W H X Y) of the last screenshot are of
# the style's highlight blue: the picker's focus frame and its selected
# section are drawn in it, and nothing else near the picker.
highlight_pixels() {
  convert "$shot" -crop "$1x$2+$3+$4" +repage -depth 8 txt:- |
    awk -F'[(),]' 'NR > 1 && $5 > 150 && $3 < 120 { n++ } END { print n + 0 }'
}
# The places on the form (its description gives them): the picker, the
# text inside its frame, the values of the h:, min: and sec: labels, the
# label that answers Set Time.
picker=(94 26 86 6) picker_text=(68 16 91 11) answer=(300 18 0 278)
hours_value=(37 15 31 55) minutes_value=(37 15 34 71) seconds_value=(37 15 34 87)

# The hands a time puts on the dial, on a new screenshot.
hands_at() {
  screenshot "$shot" && "$checker" "$shot" "$1" "$2" >"$work/check.log"
}
# The window shows the form and the blade drawing: the form's colour at
# two far corners, and the hands' blue on the dial. Not the hands of the
# start time: at some times of day the digits drawn across a hand hide
# part of it. Nothing is clicked before this.
blue_pixels() {
  convert "$shot" -depth 8 txt:- |
    awk -F'[(),]' 'NR > 1 && $3 < 40 && $4 < 40 && $5 > 200 { n++ } END { print n + 0 }'
}
dial_drawn() {
  screenshot "$shot" && [ "$(pixel "$shot" 295 5)" = "$(pixel "$shot" 5 120)" ] &&
    [ "$(blue_pixels)" -ge 50 ]
}
display_poll 40 dial_drawn || fail "in 40 s the window showed no form with the dial drawn"

picker_focused() { screenshot "$shot" && [ "$(highlight_pixels "${picker[@]}")" -gt 0 ]; }
# The typed digits have filled the picker's last section: no section is
# selected any more, as the hours were on the click.
typed() { screenshot "$shot" && [ "$(highlight_pixels "${picker_text[@]}")" -eq 0 ]; }
answered() { screenshot "$shot" && [ "$(area "${answer[@]}")" != "$1" ]; }

# Clicks the picker's hours at client (100, 18), types the digits of a
# time and clicks Set Time, each once the one before has shown: the
# picker's focus (under a window manager the click may reach the program
# after keys typed at once, which would go to the button), the typed time,
# and the label's answer (with --at-once, left for the caller to see: the
# clock is hidden at once). X delivers the keys and the later click to the
# program in the order they were made.
set_time() {
  display_poll 30 screenshot "$shot" || fail "in 30 s the window could not be looked at"
  before=$(area "${answer[@]}")
  xdotool mousemove --window "$window" 100 18 click 1
  display_poll 30 picker_focused || fail "in 30 s after a click on its hours, the picker showed no focus"
  xdotool type --delay 50 "$1"
  display_poll 30 typed || fail "in 30 s after typing $1, the picker still showed a section selected"
  xdotool mousemove --window "$window" 44 20 click 1
  [ "${2:-}" = --at-once ] && return 0
  display_poll 30 answered "$before" || fail "in 30 s after Set Time ($1), its label did not change"
}

set_time 170512
# A revolution (1.94 s of the clock) after Set Time the blade has drawn the
# whole dial anew; the hands are checked until then, and for far longer on
# a slow machine.
display_poll 40 hands_at 17 5 || { cat "$work/check.log"; fail "in 40 s after Set Time, no hands for 17:05"; }
cat "$work/check.log"

# Right of the picker, where nothing but the form's own colour is drawn.
background=$(pixel "$shot" 295 5)

# Under a window manager: set a time, minimise the window (or cover it) at
# once, show it again after more than a revolution. The blade went on
# drawing while hidden, so the new hands are whole on screen at once; a
# screen that missed it would still show the old ones, and would need the
# blade to sweep over old and new hands (half a second at the least) to
# show the new ones.
if [ ${#wm[@]} -gt 0 ]; then
  # How far the clock has gone since a Set Time of whole minutes shows in
  # its sec: label, the same digits at any hour. How it looks at 0 and at
  # 1 s is learnt from the labels at 00:01:00: the h: label's 0 (3 pixels
  # further left and 32 higher: the form's places) and the min: label's 1,
  # once the labels have left the time before (its minutes were 5).
  minutes_before=$(area "${minutes_value[@]}")
  set_time 000100
  learnt() {
    screenshot "$shot" && [ "$(area "${minutes_value[@]}")" != "$minutes_before" ] &&
      [ "$(area "${hours_value[@]}")" = "$(area "${seconds_value[@]}")" ]
  }
  display_poll 30 learnt || fail "in 30 s after Set Time 00:01:00, the labels did not show 0 h and 0 s"
  zero=$(area "${seconds_value[@]}") one=$(area "${minutes_value[@]}")
  [ "$zero" != "$one" ] || fail "at 00:01:00 the min: and sec: labels look the same"

  # Repainted down to the bottom, not only at the top: the exposure of a
  # window that was covered can show on the screen in parts, and one taken
  # half done missed the hour hand below the hub.
  painted() {
    screenshot "$shot" && [ "$(pixel "$shot" 295 5)" = "$background" ] &&
      [ "$(pixel "$shot" 2 296)" = "$background" ]
  }
  # Hides the window (hide_window), shows it again (show_window) and checks
  # the screen at once. Whether more than a revolution went by while it was
  # hidden is read from the sec: label once it shows again: on a machine so
  # slow that the clock had not gone 2 s, the window is hidden again, for
  # up to 40 s (within the minute the hands are checked for). So it is too
  # when the blade was about to draw a hand as the window showed: a right
  # screen shows no hand there for a moment, and a look later would let the
  # blade mend a screen that missed the hidden drawing.
  hidden_check() {
    local end=$(($(date +%s) + 40)) seen status why
    while :; do
      hide_window
      sleep 2  # the time hidden is the point here
      show_window
      # Shown again, the window is blank until the program has handled its
      # exposure, which a busy machine may put off for seconds: wait for
      # the form's colour, not for a fixed time.
      display_poll 30 painted || fail "in 30 s after $3, the window was not painted again"
      [ "$(area "${answer[@]}")" != "$before" ] || fail "after $3, the label had not answered Set Time"
      seen=$(area "${seconds_value[@]}")
      if [ "$seen" = "$zero" ] || [ "$seen" = "$one" ]; then
        why="the clock had gone less than 2 s since Set Time"
      else
        status=0
        "$checker" "$shot" "$1" "$2" >"$work/check.log" || status=$?
        [ "$status" -eq 3 ] || break
        why="the blade was about to draw a hand as the window showed"
      fi
      [ "$(date +%s)" -lt "$end" ] || fail "after $3 for 40 s, $why"
      echo "after $3, $why: hidden again"
    done
    [ "$status" -eq 0 ] || {
      cat "$work/check.log"
      # What the screen shows a revolution later tells a screen that was
      # late (the hands right by then) from a clock that took another time.
      cp "$shot" "${shot%.ppm}.at-once.ppm"
      sleep 3  # a revolution of the blade and more, to tell the two apart
      screenshot "$shot" && "$checker" "$shot" "$1" "$2" || true
      echo "the screen at once: ${shot%.ppm}.at-once.ppm; 3 s later: $shot (the window at $shot_place)"
      cat "$work/import.log"
      fail "after $3, the screen is not what the ticks drew"
    }
    cat "$work/check.log"
  }

  hide_window() { xdotool windowminimize --sync "$window"; }
  show_window() { xdotool windowactivate --sync "$window"; }
  set_time 210000 --at-once
  hidden_check 21 0 "minimised"

  # Covered by a window as large as the screen, until it is gone again.
  cover_found() { [ -n "$(timeout 2 xdotool search --onlyvisible --classname '^cover$' 2>/dev/null)" ]; }
  cover_gone() { ! cover_found; }
  hide_window() {
    xmessage -geometry 640x480+0+0 -name cover "$(printf '%0800d' 0)" 2>/dev/null &
    cover=$!
    display_track "$cover"
    display_poll 30 cover_found || fail "in 30 s the covering window did not show"
  }
  show_window() {
    kill "$cover"
    wait "$cover" 2>/dev/null || true
    display_untrack "$cover"
    display_poll 30 cover_gone || fail "in 30 s the covering window did not go"
  }
  set_time 060000 --at-once
  hidden_check 6 0 "covered by another window"
fi

if grep -v 'XDG_RUNTIME_DIR' "$work/err.log" | grep -q .; then
  echo "unexpected error output:"; cat "$work/err.log"; exit 1
fi
