# The wine side of the scripts in tests/windows/ and bench/windows/: a
# private, quiet prefix for a script, copied from the template that
# make_prefix.sh made, with one persistent wineserver for all the script's
# wine programs; both are ended and removed when the script exits, after
# its programs and before its display servers (tests/lib/display.sh, when
# sourced first). Safe under `set -euo pipefail`.
#
#   source tests/lib/display.sh        # if the script needs a display
#   source tests/windows/wine_lib.sh
#   wine_prefix TEMPLATE DIR [SECONDS] # exports WINEPREFIX=DIR and the rest
#   wine64 PROGRAM.exe ARG...          # runs it in that prefix
#   wine_copy_prefix TEMPLATE DIR      # another prefix, for the caller to use

WINE64=${WINE64:-/usr/lib/wine/wine64}
WINESERVER=${WINESERVER:-/usr/lib/wine/wineserver}
# No debugging output, no offer to install .NET or the HTML engine, and no
# menu entries or file associations written to the user's desktop.
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

_wine_prefix_dirs=()

# Every prefix's programs and server ended, then the prefix removed.
wine_cleanup() {
  local dir
  for dir in ${_wine_prefix_dirs[@]+"${_wine_prefix_dirs[@]}"}; do
    WINEPREFIX=$dir "$WINESERVER" -k 2>/dev/null || true
    WINEPREFIX=$dir "$WINESERVER" -w 2>/dev/null || true
    rm -rf "$dir"
  done
  _wine_prefix_dirs=()
  if declare -F display_cleanup >/dev/null; then display_cleanup; fi
}
trap wine_cleanup EXIT

wine64() {
  "$WINE64" "$@"
}

# A fresh prefix in DIR (on the template's file system), made by
# wine_copy_prefix alone or, for the script's own, by wine_prefix. The system
# folders' DLLs and programs, nine tenths of its 700 MB, are hard links to
# the template's, which takes no time and no space: wine only reads them.
# Everything else is copied, since wine rewrites files in place (its
# registry files among them).
wine_copy_prefix() {
  local template=$1 dir=$2
  [ -f "$template/system.reg" ] || { echo "no wine prefix template in $template" >&2; return 1; }
  rm -rf "$dir"
  _wine_prefix_dirs+=("$dir")
  if cp -al "$template" "$dir" 2>/dev/null; then
    find "$dir" -type f ! -path "$dir/drive_c/windows/system32/*" \
      ! -path "$dir/drive_c/windows/syswow64/*" \
      -exec sh -c 'for f; do cp -p "$f" "$f.copy" && mv -f "$f.copy" "$f"; done' sh {} +
  else
    cp -a "$template" "$dir"
  fi
}

# The script's prefix. Its wineserver stays until the script ends, or with
# SECONDS until that long after its last program has ended, so that
# `$WINESERVER -w` waits for programs that go on after the one started has
# returned (an uninstaller does).
wine_prefix() {
  local template=$1 dir=$2 persist=${3:-}
  wine_copy_prefix "$template" "$dir"
  export WINEPREFIX=$dir
  "$WINESERVER" "-p$persist"
}

# The Windows path of a file in the prefix's drive C:, as a Linux path.
wine_drive_c() {
  echo "$WINEPREFIX/drive_c/$1"
}
