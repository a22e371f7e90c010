#!/usr/bin/env bash
# Display faults at start-up, as one table. Every display the program
# cannot use gives one line on standard error naming the platform and the
# server, and exit status 1: never Qt's abort, a death by signal, a hang or
# a flood, also when the server is there and misbehaves (stopped, silent,
# of another kind, with a screen Qt cannot paint). Every display it can
# use, and every platform list Qt accepts, it runs on, with at most the one
# warning of its own the case expects. The cases are independent and run
# all at once; each that ends must end within the deadline of a handshake
# (5 s) and a margin, and write at most a few lines. Each that runs must be
# seen up and ticking where it should show: its window on the display it was
# meant to choose, its pixels changing from look to look (tests/lib/
# ticking.sh), within a deadline generous enough for a loaded machine.
# Usage: display_fault_test.sh GYRODIAL
set -uo pipefail
program=$1
here=$(dirname "$0")
source "$here/../lib/display.sh"
source "$here/../lib/ticking.sh"
display_tempdir
work=$DISPLAY_TEMPDIR
deadline=5  # a handshake's, and Qt's start's
margin=3
most_lines=3
# Every running case's window within this of the start, and its pixels seen
# changing within this, in seconds, for a loaded 2-core machine; the cases
# are looked at one after another, each given at least the last figure.
window_deadline=60
ticking_deadline=90
least_look=5

# An authority file of one entry for every display (family "wild"): the
# MIT-MAGIC-COOKIE-1 given in printf's escapes.
write_cookie() {
  { printf '\xff\xff\0\0\0\0\0\x12MIT-MAGIC-COOKIE-1\0\x10'; printf '%b' "$2"; } >"$1"
}
write_cookie "$work/good.auth" '\x47\x79\x72\x6f\x64\x69\x61\x6c\x20\x63\x6f\x6f\x6b\x69\x65\x21'
write_cookie "$work/bad.auth" '\x00\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c\x0d\x0e\x0f'

# A sick X server of tests/qt/sick_x_server.py; sets sick_display to its
# display (not in a subshell: the server is this shell's to end).
start_sick_x() {
  local out=$work/sick-$1
  python3 "$here/sick_x_server.py" "$1" >"$out" &
  display_track $!
  _display_started "sick X server ($1)" "$out" grep -q . "$out" || return 1
  sick_display=":$(cat "$out")"
}

# Room for every window that runs on it side by side (300 x 298 each, in
# slots of 320), so that each is looked at alone.
slot=320 slots_across=5
start_xvfb -screen 0 1664x1024x24 || exit 1
x=$DISPLAY
start_xvfb -screen 0 640x480x8 || exit 1
x8=$DISPLAY
start_xvfb -auth "$work/good.auth" || exit 1
xauth=$DISPLAY
start_xvfb || exit 1
stopped=$DISPLAY
kill -STOP "$XVFB_PID"
start_sick_x silent || exit 1
silent=$sick_display
start_sick_x once || exit 1
once=$sick_display
x_socket=/tmp/.X11-unix/X${x#:}
# A compositor that is gone leaves its socket behind.
start_weston || exit 1
stale=$WAYLAND_DISPLAY
kill -KILL "$WESTON_PID"
wait "$WESTON_PID" 2>/dev/null
[ -S "$XDG_RUNTIME_DIR/$stale" ] || { echo "no stale socket left to test with"; exit 1; }
start_weston || exit 1
frozen=$WAYLAND_DISPLAY
kill -STOP "$WESTON_PID"
start_weston || exit 1
wayland=$WAYLAND_DISPLAY
# A compositor of its own for each case that runs on Wayland: the whole
# output is looked at, and only that case's window may change it.
looked_at=()
for _ in 1 2 3; do
  start_weston_looked_at || exit 1
  looked_at+=("$WAYLAND_DISPLAY")
done
: >"$XDG_RUNTIME_DIR/regular-file"
unset DISPLAY WAYLAND_DISPLAY
display_unread_pipe

# row CASE STATUS LINE [--unread-stderr] [VAR=VALUE...]: STATUS is 1 (the
# program ends so) or "runs" (it starts and keeps ticking); LINE is the
# extended regular expression of its one line after "gyrodial: ", or empty
# for none. --unread-stderr gives it a standard error nobody reads.
# A running case says where it must show: STATUS "runs x:DISPLAY", "runs
# wayland:NAME" or "runs nowhere" (a platform without a screen).
whats=() statuses=() ons=() lines=() settings=()
row() {
  whats+=("$1")
  statuses+=("${2%% *}")
  ons+=("${2#* }")
  lines+=("$3")
  shift 3
  local IFS=$'\x1f'
  settings+=("$*")
}

d="needs a graphical display"
wait_="did not answer in time"
refused="refused the connection \(authorization\)"
only_wayland="; DISPLAY is not set \(platform xcb\)"
# case                                      status  line / environment
row "nothing set" 1 "$d: neither DISPLAY nor WAYLAND_DISPLAY is set"
row "dead X server" 1 "$d: no X server answers on DISPLAY :4242 \(platform xcb\)" DISPLAY=:4242
row "no such Wayland socket" 1 \
  "$d: no Wayland compositor answers on WAYLAND_DISPLAY wayland-gyrodial-none \(platform wayland\)$only_wayland" \
  WAYLAND_DISPLAY=wayland-gyrodial-none
row "stale Wayland socket" 1 \
  "$d: no Wayland compositor answers on WAYLAND_DISPLAY $stale \(platform wayland\)$only_wayland" \
  WAYLAND_DISPLAY="$stale"
row "Wayland socket a regular file" 1 \
  "$d: no Wayland compositor answers on WAYLAND_DISPLAY regular-file \(platform wayland\).*" \
  WAYLAND_DISPLAY=regular-file
row "stale Wayland socket and dead X" 1 \
  "$d: no Wayland compositor answers on WAYLAND_DISPLAY $stale \(platform wayland\); no X server answers on DISPLAY :4242 \(platform xcb\)" \
  WAYLAND_DISPLAY="$stale" DISPLAY=:4242
row "xcb asked for, only Wayland there" 1 "$d: DISPLAY is not set \(platform xcb\)" \
  QT_QPA_PLATFORM=xcb WAYLAND_DISPLAY="$wayland"
row "wayland asked for, only X there" 1 \
  "$d: no Wayland compositor answers on wayland-0 \(WAYLAND_DISPLAY is not set\) \(platform wayland\)" \
  QT_QPA_PLATFORM=wayland DISPLAY="$x"
row "unknown platform" 1 "$d: Qt could not start the platform bogus" \
  QT_QPA_PLATFORM=bogus DISPLAY="$x"
# eglfs starts where there is a graphics device, linuxfb where there is a
# framebuffer; each fails inside Qt where there is none.
if ! compgen -G "/dev/dri/card*" >/dev/null; then
  row "platform that cannot start" 1 "$d: Qt could not start the platform eglfs: .+" \
    QT_QPA_PLATFORM=eglfs DISPLAY="$x"
fi
if [ ! -e /dev/fb0 ]; then
  row "linuxfb without a framebuffer" 1 "$d: the display of platform linuxfb has no screen" \
    QT_QPA_PLATFORM=linuxfb DISPLAY="$x"
fi
row "every entry of a list dead" 1 \
  "$d: no X server answers on :4242 \(platform xcb\); no Wayland compositor answers on WAYLAND_DISPLAY $stale \(platform wayland\)" \
  QT_QPA_PLATFORM="xcb:display=:4242;wayland" WAYLAND_DISPLAY="$stale"
row "only empty entries, nothing set" 1 "$d: neither DISPLAY nor WAYLAND_DISPLAY is set" \
  QT_QPA_PLATFORM=";"
row "stopped X server" 1 "$d: the X server on DISPLAY $stopped $wait_ \(platform xcb\)" \
  DISPLAY="$stopped"
row "silent listener on an X socket" 1 "$d: the X server on DISPLAY $silent $wait_ \(platform xcb\)" \
  DISPLAY="$silent"
row "X server that answers the probe, not Qt" 1 \
  "$d: Qt got no answer in time from xcb \(the X server on DISPLAY $once\)" DISPLAY="$once"
row "frozen compositor" 1 \
  "$d: the Wayland compositor on WAYLAND_DISPLAY $frozen $wait_ \(platform wayland\)$only_wayland" \
  WAYLAND_DISPLAY="$frozen"
row "X socket as WAYLAND_DISPLAY" 1 \
  "$d: no Wayland compositor answers on WAYLAND_DISPLAY $x_socket: something else listens there \(platform wayland\)$only_wayland" \
  WAYLAND_DISPLAY="$x_socket"
row "8-bit screen" 1 "$d: Qt cannot paint on the X server on DISPLAY $x8 \(a screen of 8 bits per pixel\)" \
  DISPLAY="$x8"
row "scale factors whose product cannot be drawn" 1 \
  "$d: the X server on DISPLAY $x shows at a scale of 1600 %, which cannot be drawn \(it must be from 25 % to 800 %\)" \
  DISPLAY="$x" QT_SCALE_FACTOR=4 QT_SCREEN_SCALE_FACTORS=4
row "no authority file" 1 "$d: the X server on DISPLAY $xauth $refused: .+ \(platform xcb\)" \
  DISPLAY="$xauth" XAUTHORITY="$work/none.auth"
row "wrong cookie" 1 \
  "$d: the X server on DISPLAY $xauth $refused: Invalid MIT-MAGIC-COOKIE-1 key \(platform xcb\)" \
  DISPLAY="$xauth" XAUTHORITY="$work/bad.auth"
row "standard error nobody reads" 1 "" --unread-stderr DISPLAY=:4242

row "X" "runs x:$x" "" DISPLAY="$x"
row "Wayland" "runs wayland:${looked_at[0]}" "" WAYLAND_DISPLAY="${looked_at[0]}"
row "fallback list, dead compositor first" "runs x:$x" "" QT_QPA_PLATFORM="wayland;xcb" \
  WAYLAND_DISPLAY="$stale" DISPLAY="$x"
row "fallback list, dead X first" "runs wayland:${looked_at[1]}" "" QT_QPA_PLATFORM="xcb;wayland" \
  DISPLAY=:4242 WAYLAND_DISPLAY="${looked_at[1]}"
row "fallback list, stopped X first" "runs wayland:${looked_at[2]}" "" QT_QPA_PLATFORM="xcb;wayland" \
  DISPLAY="$stopped" WAYLAND_DISPLAY="${looked_at[2]}"
row "xcb:display= without DISPLAY" "runs x:$x" "" QT_QPA_PLATFORM="xcb:display=$x"
row "unknown name before a live X" "runs x:$x" "" QT_QPA_PLATFORM="bogus;xcb" DISPLAY="$x"
row "only empty entries" "runs x:$x" "" QT_QPA_PLATFORM=";" DISPLAY="$x"
row "offscreen" "runs nowhere" "" QT_QPA_PLATFORM=offscreen "$ticking_painting_rules"
row "frozen compositor beside a live X" "runs x:$x" "" WAYLAND_DISPLAY="$frozen" DISPLAY="$x"
row "X socket as WAYLAND_DISPLAY beside a live X" "runs x:$x" "" WAYLAND_DISPLAY="$x_socket" \
  DISPLAY="$x"
row "the right cookie" "runs x:$xauth" "" DISPLAY="$xauth" XAUTHORITY="$work/good.auth"
for factor in 0 -1 nan inf 1e308; do
  row "QT_SCALE_FACTOR=$factor" "runs x:$x" \
    "QT_SCALE_FACTOR=$factor is ignored: a scale factor must be from 0.25 to 8" \
    DISPLAY="$x" QT_SCALE_FACTOR="$factor"
done
row "QT_SCREEN_SCALE_FACTORS=1e9" "runs x:$x" \
  "QT_SCREEN_SCALE_FACTORS=1e9 is ignored: a scale factor must be from 0.25 to 8" \
  DISPLAY="$x" QT_SCREEN_SCALE_FACTORS=1e9

# Every case at once: the ending ones under timeout, each noting its status
# and how long it took; the running ones left to run.
started=$EPOCHREALTIME
pids=()
for i in "${!whats[@]}"; do
  IFS=$'\x1f' read -r -a setting <<<"${settings[i]}"
  err=$work/$i.err
  exec {to}>"$err"
  if [ "${setting[0]:-}" = --unread-stderr ]; then
    setting=("${setting[@]:1}")
    exec {to}>&"$DISPLAY_UNREAD_FD"
  fi
  command=(env -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE "${setting[@]}")
  if [ "${statuses[i]}" = runs ]; then
    "${command[@]}" "$program" >/dev/null 2>&"$to" &
    pids[i]=$!
    display_track $!
  else
    (
      begin=$EPOCHREALTIME
      "${command[@]}" timeout -k 5 20 "$program" >/dev/null 2>&"$to"
      echo "$? $begin $EPOCHREALTIME" >"$work/$i.end"
    ) &
    pids[i]=$!
  fi
  exec {to}>&-
done

# The ending ones are waited for; the running ones are found on the display
# each should have chosen, an X window moved to a slot of its own first so
# that none covers another, and then looked at until they tick.
for i in "${!whats[@]}"; do
  [ "${statuses[i]}" = runs ] || wait "${pids[i]}"
done
begun=$(date +%s)
# The test's own looks use the good cookie, which the other servers, which
# check none, do not mind.
looks_auth=$work/good.auth
declare -A window
n=0
for i in "${!whats[@]}"; do
  [ "${statuses[i]}" = runs ] && [ "${ons[i]%%:*}" = x ] || continue
  left=$((window_deadline - ($(date +%s) - begun)))
  window[$i]=$(XAUTHORITY=$looks_auth DISPLAY=${ons[i]#x:} display_find_window $((left > 1 ? left : 1)) \
    --pid "${pids[i]}" --name '^Gyrodial$') || continue
  [ "${ons[i]}" = "x:$x" ] || continue  # alone on its display
  DISPLAY=$x timeout 5 xdotool windowmove "${window[$i]}" \
    $((n % slots_across * slot)) $((n / slots_across * slot)) 2>/dev/null
  n=$((n + 1))
done
declare -A ticks
for i in "${!whats[@]}"; do
  [ "${statuses[i]}" = runs ] || continue
  on=${ons[i]}
  left=$((ticking_deadline - ($(date +%s) - begun)))
  [ "$left" -ge "$least_look" ] || left=$least_look
  case $on in
    x:*)
      if [ -z "${window[$i]:-}" ]; then
        TICKING_WHY="no window on DISPLAY ${on#x:} within $window_deadline s"
        false
      else
        XAUTHORITY=$looks_auth DISPLAY=${on#x:} ticking_x "$left" "${window[$i]}"
      fi ;;
    wayland:*) WAYLAND_DISPLAY=${on#wayland:} ticking_wayland "$left" ;;
    nowhere) ticking_painted "$left" "$work/$i.err" ;;
  esac && ticks[$i]=yes || ticks[$i]=$TICKING_WHY
done

fail=0
for i in "${!whats[@]}"; do
  what=${whats[i]} pattern=${lines[i]} err=$work/$i.err
  # What Qt said it painted, where a case asked for it to be looked at, is
  # not the program's.
  grep -v "$ticking_painting_line" "$work/$i.err" >"$work/$i.own" || true
  err=$work/$i.own
  own=$(grep '^gyrodial:' "$err")
  count=$(grep -c . "$err")
  if [ "${statuses[i]}" = runs ]; then
    pid=${pids[i]}
    if ! kill -0 "$pid" 2>/dev/null; then
      wait "$pid"
      echo "FAIL ($what): ended with status $?, stderr: $(cat "$err")"
      fail=1
    elif [ "${ticks[$i]}" != yes ]; then
      echo "FAIL ($what): not seen ticking (${ons[i]}: ${ticks[$i]}); stderr: $(cat "$err")"
      fail=1
    elif [ "$count" -gt $most_lines ] ||
      { [ -z "$pattern" ] && [ -n "$own" ]; } ||
      { [ -n "$pattern" ] && { [ "$(grep -c . <<<"$own")" -ne 1 ] ||
        ! grep -Eqx "gyrodial: $pattern" <<<"$own"; }; }; then
      echo "FAIL ($what): stderr ($count lines): $(head -5 "$err")"
      fail=1
    else
      echo "ok ($what): runs${own:+, $own}"
    fi
    # Woken too: a stopped program ends only once it runs again.
    kill "$pid" 2>/dev/null
    kill -CONT "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    continue
  fi
  read -r status begin end <"$work/$i.end"
  took=$(awk -v b="$begin" -v e="$end" 'BEGIN { printf "%.2f", e - b }')
  late=$(awk -v t="$took" -v most=$((deadline + margin)) 'BEGIN { print (t > most) }')
  if [ "$status" -ne 1 ] || [ "$late" = 1 ] ||
    { [ -z "$pattern" ] && [ "$count" -ne 0 ]; } ||
    { [ -n "$pattern" ] && { [ "$count" -ne 1 ] || ! grep -Eqx "gyrodial: $pattern" "$err"; }; }; then
    echo "FAIL ($what): status $status after $took s, stderr: $(head -5 "$err")"
    fail=1
  else
    echo "ok ($what, $took s): ${own:-status 1}"
  fi
done
exit $fail
