# Display servers for the scripts that run the real program: a fresh Xvfb,
# optionally with the openbox window manager, and a headless Weston. Each
# server is started here, waited for until it answers, and ended by its
# process id when the sourcing script exits, together with every process the
# script hands to display_track. Safe under `set -euo pipefail`.
#
#   source tests/lib/display.sh
#   start_xvfb [--wm] [XVFB_ARG...]  # exports DISPLAY; sets XVFB_PID (WM_PID);
#                                    # a -screen 0 among the arguments replaces
#                                    # the default 640x480x24
#   start_weston [WESTON_ARG...]     # exports WAYLAND_DISPLAY; sets WESTON_PID
#   display_track PID...             # also end these on exit
#   display_tempdir                  # a private folder in DISPLAY_TEMPDIR
#   display_unread_pipe              # DISPLAY_UNREAD_FD: a pipe nobody reads
#   display_find_window SECONDS ARG...  # the first visible window that
#                                    # `xdotool search ARG...` finds, waited for
#
# Both give the program a private XDG_RUNTIME_DIR unless one is set. A
# tracked server stopped with kill -STOP is woken to end.

_display_pids=()
_display_dirs=()

display_cleanup() {
  local p i
  # Last started first: the program before its window manager, before X.
  for ((i = ${#_display_pids[@]} - 1; i >= 0; i--)); do
    kill "${_display_pids[i]}" 2>/dev/null || true
    kill -CONT "${_display_pids[i]}" 2>/dev/null || true
  done
  for p in ${_display_pids[@]+"${_display_pids[@]}"}; do wait "$p" 2>/dev/null || true; done
  for p in ${_display_dirs[@]+"${_display_dirs[@]}"}; do rm -rf "$p"; done
  _display_pids=()
  _display_dirs=()
}
trap display_cleanup EXIT

display_track() {
  _display_pids+=("$@")
}

# A private folder in DISPLAY_TEMPDIR, removed on exit.
display_tempdir() {
  DISPLAY_TEMPDIR=$(mktemp -d)
  chmod 700 "$DISPLAY_TEMPDIR"
  _display_dirs+=("$DISPLAY_TEMPDIR")
}

# The write end of a pipe whose reader is gone, as a standard error that
# nobody reads any more: writes to it fail (EPIPE), or raise SIGPIPE. A
# FIFO opened for reading and writing, opened again for writing, and the
# first descriptor closed: no reader is left, and nothing had to race.
display_unread_pipe() {
  display_tempdir
  local fifo=$DISPLAY_TEMPDIR/unread rw
  mkfifo "$fifo"
  exec {rw}<>"$fifo"
  exec {DISPLAY_UNREAD_FD}>"$fifo"
  exec {rw}<&-
}

# Polled, not left to `xdotool search --sync`: xdotool ends at an X error,
# and a window that goes away while it looks at it raises one (BadWindow),
# as the short-lived windows wine and Qt make while a program starts do.
# Prints nothing and returns 1 if no window came in time; each look has a
# deadline of its own, as a server that stops answering would hold it.
display_find_window() {
  local seconds=$1 found end
  shift
  end=$(($(date +%s) + seconds))
  while :; do
    found=$(timeout 2 xdotool search --onlyvisible "$@" 2>/dev/null | head -1) || true
    [ -n "$found" ] && { echo "$found"; return 0; }
    [ "$(date +%s)" -lt "$end" ] || return 1
    sleep 0.2
  done
}

_display_runtime_dir() {
  if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    display_tempdir
    XDG_RUNTIME_DIR=$DISPLAY_TEMPDIR
    export XDG_RUNTIME_DIR
  fi
}

# Waits up to 10 s for a command to succeed.
_display_wait() {
  local _
  for _ in $(seq 100); do "$@" >/dev/null 2>&1 && return 0; sleep 0.1; done
  return 1
}

# Waits for a server to answer; if it does not, says so with its log.
# Usage: _display_started NAME LOG COMMAND...
_display_started() {
  local name=$1 log=$2
  shift 2
  _display_wait "$@" && return 0
  echo "$name did not start:" >&2
  cat "$log" >&2
  return 1
}

start_xvfb() {
  local wm=0
  if [ "${1:-}" = --wm ]; then wm=1; shift; fi
  display_tempdir
  local dir=$DISPLAY_TEMPDIR
  # Xvfb picks a free display number and writes it once it accepts clients.
  Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp -noreset "$@" \
    3>"$dir/display" >"$dir/xvfb.log" 2>&1 &
  XVFB_PID=$!
  display_track "$XVFB_PID"
  _display_started Xvfb "$dir/xvfb.log" grep -q . "$dir/display" || return 1
  DISPLAY=":$(head -1 "$dir/display")"
  export DISPLAY
  _display_runtime_dir
  if [ "$wm" = 1 ]; then
    openbox --sm-disable >"$dir/openbox.log" 2>&1 &
    WM_PID=$!
    display_track "$WM_PID"
    # A window manager announces itself on the root window.
    _display_started openbox "$dir/openbox.log" \
      sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' || return 1
  fi
}

start_weston() {
  _display_runtime_dir
  local name
  name="wayland-gyrodial-$$-${RANDOM}"
  weston --backend=headless-backend.so --socket="$name" --idle-time=0 "$@" \
    >"$XDG_RUNTIME_DIR/$name.log" 2>&1 &
  WESTON_PID=$!
  display_track "$WESTON_PID"
  _display_started weston "$XDG_RUNTIME_DIR/$name.log" test -S "$XDG_RUNTIME_DIR/$name" || return 1
  WAYLAND_DISPLAY=$name
  export WAYLAND_DISPLAY
}

# Runs COMMAND every tenth of a second until it succeeds, for up to SECONDS
# seconds by the clock on the wall, not a count of turns: on a loaded
# machine one turn may take far longer than its pause. Returns 1 if it
# never did; the caller says what it waited for and what it last saw.
#   display_poll SECONDS COMMAND...
display_poll() {
  local seconds=$1 end
  shift
  end=$(($(date +%s) + seconds))
  until "$@"; do
    [ "$(date +%s)" -lt "$end" ] || return 1
    sleep 0.1
  done
}

# No longer ends these on exit: for a process the script has seen end
# itself (waited for, or killed and gone). Once a process has ended its
# number is free, and the system may have given it to any other process by
# the time the script exits: with numbers up to 32768 and many programs
# started, within minutes.
#   display_untrack PID...
display_untrack() {
  local kept=() p q drop
  for p in ${_display_pids[@]+"${_display_pids[@]}"}; do
    drop=0
    for q in "$@"; do [ "$p" = "$q" ] && drop=1; done
    [ "$drop" = 1 ] || kept+=("$p")
  done
  _display_pids=(${kept[@]+"${kept[@]}"})
}
