# The wine side of the scripts in tests/windows_delivery/ and bench/windows/: a
# private, quiet prefix for a script, copied from the template that
# make_prefix.sh made, with one persistent wineserver for all the script's
# wine programs; both are ended and removed when the script exits, after
# its programs and before its display servers (tests/lib/display.sh, when
# sourced first). Safe under `set -euo pipefail`.
#
#   source tests/lib/display.sh        # if the script needs a display
#   source tests/windows_delivery/wine_lib.sh
#   wine_prefix TEMPLATE DIR [SECONDS] # exports WINEPREFIX=DIR and the rest
#   wine64 PROGRAM.exe ARG...          # runs it in that prefix
#   wine_copy_prefix TEMPLATE DIR      # another prefix, for the caller to use

# shellcheck source=tests/lib/wine_env.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib/wine_env.sh"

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
  "$WINE" "$@"
}

# A fresh prefix in DIR, copied from the template (clone_prefix), made by
# wine_copy_prefix alone or, for the script's own, by wine_prefix; ended
# and removed when the script exits.
wine_copy_prefix() {
  local template=$1 dir=$2
  _wine_prefix_dirs+=("$dir")
  clone_prefix "$template" "$dir"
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
