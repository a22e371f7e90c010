#!/usr/bin/env bash
# The setup and the uninstaller while the clock runs, under wine on a
# private X display. Never a success that did half the job:
# - the setup sees a running clock by the mutex it holds;
# - a silent setup over a running clock closes it, as its close button
#   does, and replaces the program (exit status 0);
# - over a clock that does not close (stopped: it never reads its
#   messages) a silent setup and a silent uninstall end with status 2 and
#   change nothing;
# - a silent uninstall as Apps and Features runs it closes a running clock
#   and removes everything;
# - interactively the uninstaller asks to close the clock: Cancel ends it
#   with status 1 and nothing removed; Retry, once the clock is closed,
#   removes everything;
# - so does the setup: Cancel, status 1 and nothing changed; Retry once
#   the clock is closed replaces the program, and the last page's Run
#   Gyrodial (ticked) starts it.
# Usage: installer_running_test.sh TEMPLATE PREFIX SETUP.exe SHIPPED.exe
set -euo pipefail
template=$1 prefix=$2 setup=$3 shipped=$4
here=$(dirname "$0")
source "$here/../lib/display.sh"
source "$here/wine_lib.sh"
display_tempdir
work=$DISPLAY_TEMPDIR
start_xvfb
# The server ends two seconds after the last program, for `wineserver -w`
# to wait for an uninstaller that goes on in a copy of itself.
wine_prefix "$template" "$prefix" 2

key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Gyrodial'
folder=$(wine_drive_c "Program Files/Gyrodial")
installed=$folder/gyrodial.exe
# For _?=, which must stand unquoted at the end of the command line, a
# path without spaces: the short name.
windows_folder='C:\PROGRA~1\Gyrodial'
shortcut=$(wine_drive_c "ProgramData/Microsoft/Windows/Start Menu/Programs/Gyrodial.lnk")
faults=0
fault() { echo "$*"; faults=$((faults + 1)); }
checkpoint() { [ "$faults" -eq 0 ] || { echo "$1: $faults faults"; exit 1; }; echo "ok: $1"; }

# The installation as it stands: its files with their checksums, the
# shortcut, the uninstall entry.
state() {
  if [ -d "$folder" ]; then (cd "$folder" && sha256sum -- *); fi
  [ -e "$shortcut" ] && echo "shortcut"
  wine64 reg query "$key" 2>/dev/null | tr -d '\r' || true
}

# Runs a wine program, its status in $status.
run() {
  status=0
  timeout 120 "$WINE" "$@" </dev/null >"$work/run.log" 2>&1 || status=$?
}

# Starts the installed clock (or the one named) and waits for its window:
# $clock is its process (wine runs the program in the process it was
# started as).
start_clock() {
  "$WINE" "${1:-$installed}" </dev/null >"$work/clock.log" 2>&1 &
  clock=$!
  display_track "$clock"
  window=$(display_find_window 60 --name '^Gyrodial$') || true
  [ -n "$window" ] || { echo "no Gyrodial window"; cat "$work/clock.log"; exit 1; }
}
# Whether the clock has ended within 30 s, its status in $clock_status.
clock_gone() { ! kill -0 "$clock" 2>/dev/null; }
clock_ended() {
  display_poll 30 clock_gone || return 1
  clock_status=0
  wait "$clock" || clock_status=$?
  display_untrack "$clock"
}
# Every wait below has a deadline by the clock on the wall, not a count of
# turns: on a loaded machine a turn (a wine program, an xdotool) may take
# far longer than its pause.
before_deadline() { [ "$(date +%s)" -lt "$1" ]; }

# Return on a wizard's page until its question shows (Return goes through
# the pages; once the question is up the page takes no keys): the
# question's window.
question_after_pages() {
  local page=$1 name=$2 found end=$(($(date +%s) + 60))
  while before_deadline "$end"; do
    found=$(xdotool search --onlyvisible --name "$name" 2>/dev/null | grep -vx "$page" | head -1 || true)
    [ -n "$found" ] && { echo "$found"; return 0; }
    xdotool windowfocus "$page" key Return 2>/dev/null || true
    sleep 0.5  # a page to turn at each look, not faster than a user would
  done
  echo "in 60 s no question from $name" >&2
  return 1
}

# The visible windows named NAME, one a line, once there are at least N.
at_least() {
  found=$(timeout 2 xdotool search --onlyvisible --name "$1" 2>/dev/null || true)
  [ "$(grep -c . <<<"$found")" -ge "$2" ]
}
windows_named() {
  found=
  display_poll 60 at_least "$1" "$2" && { echo "$found"; return 0; }
  echo "in 60 s fewer than $2 windows named $1: [$found]" >&2
  return 1
}

# 0. The mark itself: a clock that runs from elsewhere (the shipped copy),
# whose file the setup does not touch, is seen by its mutex alone, and
# a silent setup closes it too.
start_clock "$shipped"
run "$setup" /S
[ "$status" = 0 ] || fault "the first silent setup: status $status"
[ -f "$installed" ] || { echo "not installed"; exit 1; }
clock_ended || { fault "the setup did not see the clock by its mutex"; kill "$clock"; }
checkpoint "a running clock is seen by its mutex"

# 1. A silent setup over a running clock. The installed program is made
# different from the shipped one (a byte more, which Windows ignores), so
# that replacing it shows.
printf x >>"$installed"
start_clock
run "$setup" /S
[ "$status" = 0 ] || fault "silent setup over a running clock: status $status"
if clock_ended; then
  [ "$clock_status" = 0 ] || fault "the clock the setup closed ended with status $clock_status"
else
  fault "the silent setup left the clock running"
  kill "$clock"
fi
cmp -s "$installed" "$shipped" || fault "the silent setup over a running clock did not replace gyrodial.exe"
checkpoint "silent setup over a running clock closes it and replaces the program"

# 2. A clock that does not close: stopped, it reads no messages.
start_clock
kill -STOP "$clock"
before=$(state)
run "$setup" /S
[ "$status" = 2 ] || fault "silent setup over a stopped clock: status $status, not 2"
[ "$(state)" = "$before" ] || fault "silent setup over a stopped clock changed the installation"
run "$folder/uninstall.exe" /S "_?=$windows_folder"
[ "$status" = 2 ] || fault "silent uninstall with a stopped clock: status $status, not 2"
[ "$(state)" = "$before" ] || fault "silent uninstall with a stopped clock removed something:" \
  "$(diff <(echo "$before") <(state) || true)"
# Woken, it reads the close it was asked for, and ends.
kill -CONT "$clock"
clock_ended || { fault "the woken clock did not end"; kill "$clock"; }
checkpoint "over a clock that does not close, silent setup and uninstall end with 2, nothing changed"

# 3. Interactively, Cancel: the confirmation page's Uninstall (Return),
# then the question (Escape is Cancel). In place (_?=), for its status.
start_clock
before=$(state)
"$WINE" "$folder/uninstall.exe" "_?=$windows_folder" </dev/null >"$work/un.log" 2>&1 &
uninstaller=$!
display_track "$uninstaller"
page=$(windows_named '^Gyrodial Uninstall' 1)
xdotool windowfocus --sync "$page" key Return
question=$(windows_named '^Gyrodial Uninstall' 2 | grep -vx "$page" | head -1)
xdotool windowfocus --sync "$question" key Escape
status=0
wait "$uninstaller" || status=$?
display_untrack "$uninstaller"
[ "$status" = 1 ] || fault "interactive uninstall cancelled: status $status, not 1"
[ "$(state)" = "$before" ] || fault "the cancelled uninstall removed something"
kill -0 "$clock" 2>/dev/null || fault "the cancelled uninstall ended the clock"
checkpoint "interactive uninstall asks; Cancel leaves everything"

# 4. Silently, as Apps and Features runs it (QuietUninstallString), with
# the clock running: it is closed, and everything goes.
gone() {
  [ -e "$folder" ] && fault "$1 left behind: $(find "$folder" | tr '\n' ' ')"
  [ -e "$shortcut" ] && fault "$1 left behind the Start menu shortcut"
  wine64 reg query "$key" >/dev/null 2>&1 && fault "$1 left behind the uninstall entry"
  return 0
}
run "$folder/uninstall.exe" /S
"$WINESERVER" -w
clock_ended || { fault "the silent uninstall left the clock running"; kill "$clock"; }
gone "the silent uninstall with a running clock"
checkpoint "silent uninstall closes a running clock and removes everything"

run "$setup" /S
[ "$status" = 0 ] || fault "the setup once more: status $status"
start_clock

# 5. Interactively, Retry once the user has closed the clock, as Apps and
# Features starts it (UninstallString: it goes on in a copy of itself).
"$WINE" "$folder/uninstall.exe" </dev/null >"$work/un.log" 2>&1
page=$(windows_named '^Gyrodial Uninstall' 1)
xdotool windowfocus --sync "$page" key Return
question=$(windows_named '^Gyrodial Uninstall' 2 | grep -vx "$page" | head -1)
# The user closes the clock (Alt+F4 on its window; ended, if that fails).
xdotool windowfocus --sync "$window" key alt+F4 2>/dev/null || true
xdotool keyup alt F4
clock_ended || { kill "$clock"; clock_ended; }
xdotool windowfocus --sync "$question" key Return
# The last page's Close, which has the focus once the work is done (until
# then Return toggles the details).
end=$(($(date +%s) + 120))
while before_deadline "$end"; do
  xdotool getwindowname "$page" >/dev/null 2>&1 || break
  xdotool windowfocus "$page" key Return 2>/dev/null || true
  sleep 1  # a Return at each look, as a user would press it
done
timeout 60 "$WINESERVER" -w || fault "the uninstaller did not end"
gone "the interactive uninstall"
checkpoint "interactive uninstall, Retry once the clock is closed, removes everything"

# 6. The setup, interactively, over a running clock: License, Directory,
# then the question. Cancel (Escape) first.
run "$setup" /S
printf x >>"$installed"
start_clock
before=$(state)
"$WINE" "$setup" </dev/null >"$work/setup.log" 2>&1 &
wizard=$!
display_track "$wizard"
page=$(windows_named '^Gyrodial Setup' 1 | head -1)
question=$(question_after_pages "$page" '^Gyrodial Setup')
xdotool windowfocus --sync "$question" key Escape
status=0
wait "$wizard" || status=$?
display_untrack "$wizard"
[ "$status" = 1 ] || fault "interactive setup cancelled: status $status, not 1"
[ "$(state)" = "$before" ] || fault "the cancelled setup changed the installation"
kill -0 "$clock" 2>/dev/null || fault "the cancelled setup ended the clock"
checkpoint "interactive setup asks; Cancel changes nothing"

# Then Retry once the clock is closed, and Finish with Run Gyrodial ticked.
old_clock=$clock
"$WINE" "$setup" </dev/null >"$work/setup.log" 2>&1 &
wizard=$!
display_track "$wizard"
page=$(windows_named '^Gyrodial Setup' 1 | head -1)
question=$(question_after_pages "$page" '^Gyrodial Setup')
xdotool windowfocus --sync "$window" key alt+F4 2>/dev/null || true
xdotool keyup alt F4
clock_ended || { kill "$clock"; clock_ended; }
xdotool windowfocus --sync "$question" key Return
# Return on the last page (Finish) once it is there: the wizard ends and
# the clock starts from the folder it was installed in.
end=$(($(date +%s) + 120))
while before_deadline "$end"; do
  kill -0 "$wizard" 2>/dev/null || break
  xdotool windowfocus "$page" key Return 2>/dev/null || true
  sleep 1  # a Return at each look, as a user would press it
done
status=0
wait "$wizard" || status=$?
display_untrack "$wizard"
[ "$status" = 0 ] || fault "interactive setup after Retry: status $status"
cmp -s "$installed" "$shipped" || fault "the interactive setup after Retry did not replace gyrodial.exe"
started=$(display_find_window 60 --name '^Gyrodial$') || true
[ -n "$started" ] || fault "Run Gyrodial on the last page started no clock"
checkpoint "interactive setup, Retry once the clock is closed, installs; Run Gyrodial starts it"
