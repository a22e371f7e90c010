# Whether a started clock is up and ticking, judged by what it shows: its
# window is there and its pixels change, and change again, from one look to
# the next (at each tick the blade and its tip mark move on, about 93
# degrees in half a second, and a time label changes every second). A
# program that shows its window and then stops, or whose timer never runs,
# fails; one still starting on a loaded machine is waited for. Never judged
# by CPU time: the clock uses under 1 % of a core, less than /proc's clock
# ticks can tell apart from nothing in a second or two.
#
#   source tests/lib/display.sh; source tests/lib/ticking.sh
#   ticking_x SECONDS WINDOW            # an X window on DISPLAY
#   start_weston_looked_at [ARG...]     # start_weston whose output can be
#                                       # looked at (one window alone on it)
#   ticking_wayland SECONDS             # the compositor on WAYLAND_DISPLAY
#   ticking_painted SECONDS ERR_FILE    # with nothing to look at (offscreen):
#                                       # what Qt says it painted, on the
#                                       # standard error the program writes to
#   shows_changing SECONDS COMMAND...  # the rule behind the X and Wayland looks
#
# Each returns 0 once the clock is seen ticking, 1 at the deadline, and
# sets TICKING_WHY to what it saw last.

# Runs COMMAND (a look: it prints a digest of what is on screen, or nothing
# when there is nothing to see yet) until three looks in a row have each
# differed from the one before, or SECONDS have passed. Not one change: a
# window's first paint after it maps is one, and an exposure's another.
shows_changing() {
  local seconds=$1 end last="" now changes=0 need=3
  shift
  end=$(($(date +%s) + seconds))
  TICKING_WHY="nothing to see"
  while [ "$(date +%s)" -lt "$end" ]; do
    now=$("$@" 2>/dev/null) || now=""
    if [ -n "$now" ]; then
      if [ -n "$last" ] && [ "$now" != "$last" ]; then
        changes=$((changes + 1))
        [ "$changes" -ge "$need" ] && return 0
      elif [ -n "$last" ]; then
        changes=0
      fi
      [ -n "$last" ] && TICKING_WHY="the same pixels for a while" || TICKING_WHY="one look only"
      last=$now
    fi
    sleep 0.2
  done
  return 1
}

# A digest of an X window's pixels; nothing if it cannot be read.
_ticking_look_x() {
  local out
  out=$(timeout 5 import -window "$1" rgb:- 2>/dev/null | md5sum) || return 1
  # import wrote nothing: the window is gone or not readable.
  [ "${out%% *}" = d41d8cd98f00b204e9800b998ecf8427 ] && return 1
  echo "${out%% *}"
}

ticking_x() {
  shows_changing "$1" _ticking_look_x "$2"
}

# Weston draws its output with pixman only when asked, and lets a client take
# a screenshot only with --debug; without a panel, whose clock is its own, the
# output changes only where a client draws.
start_weston_looked_at() {
  display_tempdir
  printf '[shell]\npanel-position=none\nbackground-color=0xff404040\n' >"$DISPLAY_TEMPDIR/weston.ini"
  start_weston --use-pixman --debug --config="$DISPLAY_TEMPDIR/weston.ini" "$@"
}

# A digest of the whole output of the compositor on WAYLAND_DISPLAY.
_ticking_look_wayland() {
  local dir out
  dir=$(mktemp -d) || return 1
  (cd "$dir" && timeout 5 weston-screenshooter >/dev/null 2>&1)
  out=$(cat "$dir"/*.png 2>/dev/null | md5sum)
  rm -rf "$dir"
  [ "${out%% *}" = d41d8cd98f00b204e9800b998ecf8427 ] && return 1
  echo "${out%% *}"
}

ticking_wayland() {
  shows_changing "$1" _ticking_look_wayland
}

# A program on a platform with no screen shows nothing anyone can look at,
# but Qt says what it paints when asked (ticking_painting_rules, in the
# program's environment): each area of the window it marks for the screen,
# on its standard error. The whole client area is marked when the window
# is first shown or exposed; only the ticking clock marks the blade's
# areas, a new one at each frame. So the look is the count of the areas
# marked that are not the whole window, which must grow from look to look.
ticking_painting_rules=QT_LOGGING_RULES=qt.widgets.painting=true
ticking_painting_line='^qt\.widgets\.painting: '
_ticking_look_painted() {
  grep 'Marking QRegion(.*) of top level' "$1" | grep -vc 'QRegion(0,0 300x298)'
}

ticking_painted() {
  shows_changing "$1" _ticking_look_painted "$2" && return 0
  [ "$TICKING_WHY" = "the same pixels for a while" ] &&
    TICKING_WHY="no new area painted for a while"
  return 1
}
