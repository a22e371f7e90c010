#!/usr/bin/env bash
# End to end, as a user would: start Gyrodial on a fresh X display, type a
# time into the picker, click Set Time, wait a revolution, take a
# screenshot and check from its pixels that the hands show that time.
# Usage: set_time_e2e.sh GYRODIAL HANDS_CHECK [SCREENSHOT.png]
set -euo pipefail
program=$1 checker=$2 shot=${3:-$(mktemp --suffix=.png)}
work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A display number nobody uses.
n=90
while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
Xvfb ":$n" -screen 0 640x480x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
pids+=($!)
export DISPLAY=":$n"
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
xdpyinfo >/dev/null 2>&1 || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }

"$program" >"$work/out.log" 2>"$work/err.log" &
pids+=($!)
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Gyrodial$' | head -1)
[ -n "$window" ] || { echo "no Gyrodial window"; cat "$work/err.log"; exit 1; }
sleep 0.5

# The picker's hours at client (100, 18), then the digits of 17:05:12.
xdotool mousemove --window "$window" 100 18 click 1
sleep 0.2
xdotool type --delay 50 170512
sleep 0.2
xdotool mousemove --window "$window" 44 20 click 1  # Set Time
# One revolution is 1.94 s; on a slow machine give the blade a little longer.
sleep 2.5
for attempt in 1 2 3 4 5; do
  import -window "$window" "$shot"
  if "$checker" "$shot" 17 5 >"$work/check.log"; then break; fi
  [ "$attempt" -lt 5 ] || { cat "$work/check.log"; exit 1; }
  sleep 1
done
cat "$work/check.log"
if grep -v 'XDG_RUNTIME_DIR' "$work/err.log" | grep -q .; then
  echo "unexpected error output:"; cat "$work/err.log"; exit 1
fi
