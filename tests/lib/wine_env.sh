# Wine for the test and benchmark scripts: the binaries, kept off PATH by
# Debian, and a quiet environment (no debug output, no .NET or HTML engine
# offered, no menu entries or file associations written to the user's
# desktop). Sourced; defines clone_prefix.
WINE=/usr/lib/wine/wine64
WINESERVER=/usr/lib/wine/wineserver
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
unset WAYLAND_DISPLAY

# A copy of a prefix, whose server has ended, in an instant: the system
# folders' DLLs and programs, nine tenths of its 700 MB, hard-linked, since
# Wine only reads them; all else copied, since Wine rewrites files in place
# (the registry among them). A plain copy on another file system.
clone_prefix() {
  local from=$1 to=$2
  [ -f "$from/system.reg" ] || { echo "no wine prefix in $from" >&2; return 1; }
  rm -rf "$to"
  if cp -al "$from" "$to" 2>/dev/null; then
    find "$to" -type f ! -path "$to/drive_c/windows/system32/*" \
      ! -path "$to/drive_c/windows/syswow64/*" \
      -exec sh -c 'for f; do cp -p "$f" "$f.copy" && mv -f "$f.copy" "$f"; done' sh {} +
  else
    rm -rf "$to"
    cp -a "$from" "$to"
  fi
}

# Runs a test program under wine, its standard output through the file LOG
# and its standard error through LOG.err (the caller's: a pipe would be
# held open by the session's services), then passes each on as it came.
# Wine, starting many programs at once, now and then ends one before any
# of its code has run: exit status 1 and no output at all, a hundredth of
# a second after the start, about once in a few thousand starts. Such a
# start is tried once more, saying so; a test program always prints
# something once it runs, so anything else is the program's own result and
# stands.
#   wine_program LOG PROGRAM.exe [ARG...]
wine_program() {
  local log=$1 status=0
  shift
  "$WINE" "$@" </dev/null >"$log" 2>"$log.err" || status=$?
  if [ "$status" -eq 1 ] && [ ! -s "$log" ] && [ ! -s "$log.err" ]; then
    echo "wine ended $(basename "$1") before it ran (exit status 1, no output): started once more" >&2
    status=0
    "$WINE" "$@" </dev/null >"$log" 2>"$log.err" || status=$?
  fi
  cat "$log"
  cat "$log.err" >&2
  rm -f "$log.err"
  return "$status"
}
