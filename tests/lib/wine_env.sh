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
