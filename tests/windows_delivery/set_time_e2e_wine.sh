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
window=$(display_find_window 30 --name '^Gyrodial$') || true
[ -n "$window" ] || { echo "no Gyrodial window"; cat "$work/err.log"; exit 1; }
sleep 0.5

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
  [[ "$h" =~ ^[0-9]+$ && "$m" =~ ^[0-9]+$ && "$s" =~ ^[0-9]+$ ]] ||
    { echo "time labels are '$h' '$m' '$s':"; echo "$texts"; exit 1; }
  echo $((10#$h * 3600 + 10#$m * 60 + 10#$s))
}

# The labels start from the local time (as wine has it, which is this
# machine's) and tick: later, they show a later time.
read_window
read -r left top width height <<<"$(client)"
[ "$width" = 300 ] && [ "$height" = 298 ] || { echo "client area ${width}x$height, not 300x298"; exit 1; }
first=$(labelled_seconds)
now=$((10#$(date +%H) * 3600 + 10#$(date +%M) * 60 + 10#$(date +%S)))
gap=$(((now - first + 86400) % 86400))
[ "$gap" -le 5 ] || [ "$gap" -ge 86395 ] ||
  { echo "the labels show $first s of the day, the local time is $now s"; exit 1; }
sleep 1.5
read_window
ticked=$((($(labelled_seconds) - first + 86400) % 86400))
[ "$ticked" -ge 1 ] && [ "$ticked" -le 3 ] ||
  { echo "in 1.5 s the labels went on by $ticked s"; echo "$texts"; exit 1; }

# Clicks at a client point: the window manager's frame, or wine's own
# caption without one, lies outside the client area.
click_at() {
  xdotool mousemove $((left + $1)) $((top + $2)) click 1
}
# The label after Set Time, exactly.
expect_label() {
  local expected=$1 got
  for _ in 1 2 3 4 5 6 7 8 9 10; do
    read_window
    got=$(text_at 8 280)
    [ "$got" = "$expected" ] && return 0
    sleep 0.2
  done
  echo "the label says '$got', expected '$expected'"
  echo "$texts"
  exit 1
}
# The client area as the screen shows it, as a binary PPM of 8 bits a channel.
screenshot() {
  import -window root -crop "${width}x${height}+${left}+${top}" +repage -depth 8 "ppm:$1"
}

# By the mouse: the picker's hours at (100, 18), the digits, Set Time at (44, 20).
click_at 100 18
sleep 0.2
xdotool type --delay 50 170512
sleep 0.2
click_at 44 20
expect_label "Heure réglé à 17 heures, 5 minutes et 12 secondes."
# One revolution is 1.94 s; on a slow machine give the blade a little longer.
sleep 2.5
for attempt in 1 2 3 4 5; do
  screenshot "$shot"
  if wine64 "$checker" "$shot" 17 5 >"$work/check.log"; then break; fi
  [ "$attempt" -lt 5 ] || { cat "$work/check.log"; exit 1; }
  sleep 1
done
tr -d '\r' <"$work/check.log"

# By the keyboard: Shift+Tab from the picker to the button, Return.
click_at 100 18
sleep 0.2
xdotool type --delay 50 083015
sleep 0.2
xdotool key shift+Tab
sleep 0.2
xdotool key Return
expect_label "Heure réglé à 8 heures, 30 minutes et 15 secondes."
echo "Set Time by the mouse and by the keyboard: the label and the hands"

# Closing: Alt+F4 on the window (the window manager's binding, or wine's
# own without one), then the keys released; the program exits 0.
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key alt+F4
xdotool keyup alt F4
status=0
for _ in $(seq 100); do
  kill -0 "$clock" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$clock" 2>/dev/null; then
  echo "the program did not exit after Alt+F4"
  exit 1
fi
wait "$clock" || status=$?
[ "$status" -eq 0 ] || { echo "the program exited $status"; cat "$work/err.log"; exit 1; }
if grep -q . "$work/err.log"; then
  echo "unexpected error output:"; cat "$work/err.log"; exit 1
fi
echo "closed with Alt+F4: exit status 0"
