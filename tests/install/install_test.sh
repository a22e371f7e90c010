#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks the installed tree:
# the program, its desktop entry, icons and AppStream metainfo, validated,
# its manual page and the copyright and changelog in its doc folder.
# Usage: install_test.sh BUILD_DIR
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

id=org.gyrodial.Gyrodial
expected=(
  bin/gyrodial
  share/applications/$id.desktop
  share/metainfo/$id.metainfo.xml
  share/icons/hicolor/32x32/apps/$id.png
  share/icons/hicolor/scalable/apps/$id.svg
  share/man/man1/gyrodial.1.gz
  share/doc/gyrodial/copyright
  share/doc/gyrodial/changelog.gz
)
fail=0
for f in "${expected[@]}"; do
  [ -e "$prefix/$f" ] || { echo "missing: $f"; fail=1; }
done
[ "$fail" -eq 0 ] || exit 1
[ -x "$prefix/bin/gyrodial" ] || { echo "bin/gyrodial is not executable"; exit 1; }
file "$prefix/share/icons/hicolor/32x32/apps/$id.png" | grep -q '32 x 32' ||
  { echo "the icon is not 32 x 32"; exit 1; }
grep -q '<svg' "$prefix/share/icons/hicolor/scalable/apps/$id.svg"
grep -qx 'Exec=gyrodial' "$prefix/share/applications/$id.desktop"
grep -qx "Icon=$id" "$prefix/share/applications/$id.desktop"
desktop-file-validate "$prefix/share/applications/$id.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml"
# The manual page reads without a formatting fault and tells the exit status.
page=$prefix/share/man/man1/gyrodial.1.gz
faults=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
[ -z "$faults" ] || { echo "the manual page: $faults"; exit 1; }
LC_ALL=C.UTF-8 man -l "$page" | grep -q '^EXIT STATUS' || { echo "the manual page has no EXIT STATUS"; exit 1; }
# Nothing installed outside the prefix's own tree of these files.
extra=$(cd "$prefix" && find . -type f | sed 's|^\./||' | sort | grep -vxF -f <(printf '%s\n' "${expected[@]}") || true)
[ -z "$extra" ] || { echo "unexpected files: $extra"; exit 1; }
echo "installed tree under a prefix: ok"
