# Wine for the Win32 backend's test scripts: the binaries, kept off PATH by
# Debian, and a quiet environment (no debug output, no .NET or HTML engine
# offered, no menu entries written). Sourced; defines clone_prefix.
WINE=/usr/lib/wine/wine64
WINESERVER=/usr/lib/wine/wineserver
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
unset WAYLAND_DISPLAY

# A copy of a prefix in an instant: its 700 MB of files hard-linked, but the
# registry files copied, since the wineserver rewrites them.
clone_prefix() {
  local from=$1 to=$2 file
  rm -rf "$to"
  cp -al "$from" "$to"
  for file in "$from"/*.reg; do cp --remove-destination "$file" "$to/"; done
}
