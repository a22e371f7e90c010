#!/usr/bin/env bash
# The emulator the Windows build runs its test programs with (the
# toolchain's): wine, quiet, in the prefix PREFIX that the build's target
# wine_prefix made, through wine_program.
#   wine_test.sh PREFIX PROGRAM.exe [ARG...]
set -uo pipefail
# shellcheck source=tests/lib/wine_env.sh
source "$(dirname "$0")/wine_env.sh"
export WINEPREFIX=$1
shift
log=$(mktemp "${TMPDIR:-/tmp}/gyrodial-wine.XXXXXX") || exit 1
trap 'rm -f "$log"' EXIT
wine_program "$log" "$@"
