#!/usr/bin/env bash
# End to end under wine, as a user would: start gyrodial.exe on a fresh X
# display (with --wm under the openbox window manager) in a fresh prefix;
# its window comes up with the time labels ticking from the local time.
# A click on the picker's hours, the digits 170512 and a click on Set Time
# set the clock: the label says so (accents and all, read back as UTF-8
# from the control) and, a revolution later, the hands on screen show
# 17:05. A second time is set from the keyboard: Shift+Tab from the picker
# to the button, Return. Alt+F4 closes the window and the program exits 0.
# The labels are read and the client area found by window_text.exe.
# Usage: set_time_e2e_wine.sh [--wm] TEMPLATE PREFIX GYRODIAL.exe WINDOW_TEXT.exe
#                             HANDS_CHECK.exe [SCREENSHOT.ppm]
set -euo pipefail
wm=()
if [ "${1:-}" = --wm ]; then wm=(--wm); shift; fi
template=$1 prefix=$2 program=$3 window_text=$4 checker=$5
here=$(dirname "$0")
source "$here/../lib/display.sh"
source "$here/wine_lib.sh"
display_tempdir
work=$DISPLAY_TEMPDIR
shot=${6:-$work/shot.ppm}

start_xvfb ${wm[@]+"${wm[@]}"}
wine_prefix "$template" "$prefix"
wine64 "$program" >"$work/out.log" 2>"$work/err.log" &
clock=$!
window=$(display_find_window 60 --name '^Gyrodial$') || true
[ -n "$window" ] || { echo "no Gyrodial window"; cat "$work/err.log"; exit 1; }

# Every step waits for what the next one needs, read from the window or
# seen on the screen, for up to a generous deadline: a loaded machine may
# take seconds for any of them. On a timeout the step says what it waited
# for and what it last saw.
fail() {
  echo "FAIL: $*"
  exit 1
}

# What window_text prints: "client X Y W H", then "LEFT TOP TEXT" a control.
read_window() {
  texts=$(wine64 "$window_text" Gyrodial) || { echo "window_text found no window"; exit 1; }
}
# The text of the control at a place in the client area (the form's
# description gives the places).
text_at() {
  awk -v left="$1" -v top="$2" \
    '$1 == left && $2 == top { sub(/^[^ ]+ [^ ]+ ?/, ""); print; exit }' <<<"$texts"
}
client() { awk '$1 == "client" { print $2, $3, $4, $5 }' <<<"$texts"; }
# The text of the control right of the label at (8, top): a value stands
# where its label's text leaves room for it, which depends on the font.
value_at() {
  awk -v top="$1" '$2 == top && $1 > 8 { sub(/^[^ ]+ [^ ]+ ?/, ""); print; exit }' <<<"$texts"
}
# The clock's time from its labels, h:, min: and sec:, in seconds of the day.
labelled_seconds() {
  local h m s
  h=$(value_at 56) m=$(value_at 72) s=$(value_at 88)
  # Said on the standard error: the caller reads the standard output.
  [[ "$h" =~ ^[0-9]+$ && "$m" =~ ^[0-9]+$ && "$s" =~ ^[0-9]+$ ]] ||
    { echo "FAIL: time labels are '$h' '$m' '$s':"; echo "$texts"; exit 1; } >&2
  echo $((10#$h * 3600 + 10#$m * 60 + 10#$s))
}

# The labels start from the local time (as wine has it, which is this
# machine's) and tick: later, they show a later time.
since=$(date +%s%N)
read_window
read -r left top width height <<<"$(client)"
[ "$width" = 300 ] && [ "$height" = 298 ] || { echo "client area ${width}x$height, not 300x298"; exit 1; }
first=$(labelled_seconds)
# One reading of the clock: three could straddle a minute's end (12:36 and
# then :00 seconds made 12:36:00 of 12:36:59).
read -r hh mm ss <<<"$(date '+%H %M %S')"
now=$((10#$hh * 3600 + 10#$mm * 60 + 10#$ss))
gap=$(((now - first + 86400) % 86400))
[ "$gap" -le 5 ] || [ "$gap" -ge 86395 ] ||
  { echo "the labels show $first s of the day, the local time is $now s"; exit 1; }
# Waited for until they have gone on, and then no further than the time
# on the wall allows: the whole seconds between the two readings, and one
# for the readings' own whole seconds.
ticked=0
ticked_on() {
  read_window
  ticked=$((($(labelled_seconds) - first + 86400) % 86400))
  [ "$ticked" -ge 1 ]
}
display_poll 30 ticked_on || { echo "$texts"; fail "in 30 s the labels did not go on from $first s"; }
# Both readings lie within the time measured.
elapsed=$((($(date +%s%N) - since) / 1000000000))
[ "$ticked" -le $((elapsed + 1)) ] ||
  { echo "$texts"; fail "in under $((elapsed + 1)) s the labels went on by $ticked s"; }

# Clicks at a client point: the window manager's frame, or wine's own
# caption without one, lies outside the client area.
click_at() {
  xdotool mousemove $((left + $1)) $((top + $2)) click 1
}
# Whether the control at a client point (LEFT TOP) says TEXT, exactly.
says() {
  read_window
  got=$(text_at "$1" "$2")
  [ "$got" = "$3" ]
}
# The label after Set Time, exactly.
expect_label() {
  display_poll 30 says 8 280 "$1" ||
    { echo "$texts"; fail "in 30 s the label said '$got', expected '$1'"; }
}
# The picker's shown time, exactly, once the digits typed have reached it.
expect_picker() {
  display_poll 30 says 88 8 "$1" ||
    { echo "$texts"; fail "in 30 s the picker showed '$got', expected '$1'"; }
}
# The client area as the screen shows it, as a binary PPM of 8 bits a channel.
screenshot() {
  import -window root -crop "${width}x${height}+${left}+${top}" +repage -depth 8 "ppm:$1"
}
# A checksum of a rectangle (W H X Y) of the client area on the screen.
area() {
  screenshot "$work/area.ppm" &&
    convert "$work/area.ppm" -crop "$1x$2+$3+$4" +repage -depth 8 rgb:- | md5sum
}
# The places of the picker and of the button on the form.
picker=(89 21 88 8) button=(57 25 16 8)
# Whether a rectangle (W H X Y) no longer looks as it did (BEFORE): the
# picker shows its focus by its selected section, the button by its focus
# rectangle.
changed() {
  local before=$1
  shift
  [ "$(area "$@")" != "$before" ]
}
# Clicks the picker's hours and waits for its focus: typing before the
# click has reached the program would go to the control focused before.
focus_picker() {
  local before
  before=$(area "${picker[@]}")
  click_at 100 18
  display_poll 30 changed "$before" "${picker[@]}" ||
    fail "in 30 s after a click on its hours, the picker did not change"
}
# The hands a time puts on the dial, on a new screenshot.
hands_at() {
  screenshot "$shot" && wine64 "$checker" "$shot" "$1" "$2" >"$work/check.log"
}

# The window shows the form and the blade drawing, at the place the
# client area now has (a window manager may still move the window after it
# is found), so that clicks land where they are meant to: the form's
# colour at two far corners, and the hands' blue on the dial. Not the
# hands of the labels' time: at some times of day the digits drawn across
# a hand hide part of it.
pixel() {
  convert "$1" -format "%[pixel:p{$2,$3}]" info:
}
blue_pixels() {
  convert "$1" -depth 8 txt:- |
    awk -F'[(),]' 'NR > 1 && $3 < 40 && $4 < 40 && $5 > 200 { n++ } END { print n + 0 }'
}
dial_drawn() {
  read_window
  read -r left top width height <<<"$(client)"
  screenshot "$shot" && [ "$(pixel "$shot" 295 5)" = "$(pixel "$shot" 5 120)" ] &&
    [ "$(blue_pixels "$shot")" -ge 50 ]
}
display_poll 40 dial_drawn || fail "in 40 s the window showed no form with the dial drawn"

# By the mouse: the picker's hours at (100, 18), the digits, Set Time at (44, 20).
focus_picker
xdotool type --delay 50 170512
expect_picker "17:05:12"
click_at 44 20
expect_label "Heure réglé à 17 heures, 5 minutes et 12 secondes."
# A revolution (1.94 s of the clock) after Set Time the blade has drawn the
# whole dial anew; the hands are checked until then, and for far longer on
# a slow machine.
display_poll 40 hands_at 17 5 ||
  { tr -d '\r' <"$work/check.log"; fail "in 40 s after Set Time, no hands for 17:05"; }
tr -d '\r' <"$work/check.log"

# By the keyboard: Shift+Tab from the picker to the button, Return.
focus_picker
xdotool type --delay 50 083015
expect_picker "08:30:15"
before=$(area "${button[@]}")
xdotool key shift+Tab
display_poll 30 changed "$before" "${button[@]}" ||
  fail "in 30 s after Shift+Tab, the button did not show the focus"
xdotool key Return
expect_label "Heure réglé à 8 heures, 30 minutes et 15 secondes."
echo "Set Time by the mouse and by the keyboard: the label and the hands"

# Closing: Alt+F4 on the window (the window manager's binding, or wine's
# own without one), then the keys released; the program exits 0.
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key alt+F4
xdotool keyup alt F4
status=0
ended() { ! kill -0 "$clock" 2>/dev/null; }
display_poll 30 ended || fail "in 30 s after Alt+F4, the program did not exit"
wait "$clock" || status=$?
[ "$status" -eq 0 ] || { echo "the program exited $status"; cat "$work/err.log"; exit 1; }
if grep -q . "$work/err.log"; then
  echo "unexpected error output:"; cat "$work/err.log"; exit 1
fi
echo "closed with Alt+F4: exit status 0"
