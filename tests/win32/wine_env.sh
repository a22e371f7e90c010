# Wine for the Win32 backend's test scripts: the binaries, kept off PATH by
# Debian, and a quiet environment (no debug output, no .NET or HTML engine
# offered, no menu entries written). Sourced; defines clone_prefix.
WINE=/usr/lib/wine/wine64
WINESERVER=/usr/lib/wine/wineserver
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
unset WAYLAND_DISPLAY

# A copy of a prefix in an instant: the system folders' DLLs and programs,
# nine tenths of its 700 MB, hard-linked, since Wine only reads them; all
# else copied, since Wine rewrites files in place (the registry among them).
clone_prefix() {
  local from=$1 to=$2
  rm -rf "$to"
  cp -al "$from" "$to"
  find "$to" -type f ! -path "$to/drive_c/windows/system32/*" \
    ! -path "$to/drive_c/windows/syswow64/*" \
    -exec sh -c 'for f; do cp -p "$f" "$f.copy" && mv -f "$f.copy" "$f"; done' sh {} +
}
