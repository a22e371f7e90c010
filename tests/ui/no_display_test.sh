#!/usr/bin/env bash
# Without a display to open the program says so in one line and exits 1,
# instead of aborting inside Qt.
set -u
program=$1
fail=0
check() {  # description, then the environment to run in
  local what=$1; shift
  local err status
  err=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" timeout 20 "$program" 2>&1 >/dev/null)
  status=$?
  local lines
  lines=$(printf '%s\n' "$err" | grep -c .)
  if [ "$status" -ne 1 ] || [ "$lines" -ne 1 ] || ! grep -q 'needs a graphical display' <<<"$err"; then
    echo "FAIL ($what): status $status, stderr: $err"
    fail=1
  else
    echo "ok ($what): $err"
  fi
}
check "nothing set"
check "no X server" DISPLAY=:4242
check "no compositor" WAYLAND_DISPLAY=wayland-gyrodial-none XDG_RUNTIME_DIR=/tmp
exit $fail
