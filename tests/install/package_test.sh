#!/usr/bin/env bash
# Builds the Debian package with CPack and inspects it with dpkg-deb: its
# name, version, the dependencies read off the binary, and its files.
# Usage: package_test.sh BUILD_DIR VERSION
set -euo pipefail
build=$1 version=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
(cd "$build" && cpack -G DEB -B "$out" >/dev/null)
deb=$(ls "$out"/gyrodial_"$version"_*.deb)

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = gyrodial ] || { echo "Package: $(field Package)"; exit 1; }
[ "$(field Version)" = "$version" ] || { echo "Version: $(field Version)"; exit 1; }
depends=$(field Depends)
names=$(tr ',' '\n' <<<"$depends" | awk '{print $1}')
for lib in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libxcb1; do
  grep -qxF "$lib" <<<"$names" || { echo "Depends lacks $lib: $depends"; exit 1; }
done
if grep -Eq 'libgtest|libbenchmark|-dev$' <<<"$names"; then
  echo "Depends names build-only packages: $depends"; exit 1
fi

id=org.gyrodial.Gyrodial
files=$(dpkg-deb -c "$deb" | awk '{print $6}')
for f in ./usr/bin/gyrodial ./usr/share/applications/$id.desktop \
         ./usr/share/metainfo/$id.metainfo.xml \
         ./usr/share/icons/hicolor/32x32/apps/$id.png \
         ./usr/share/icons/hicolor/scalable/apps/$id.svg; do
  grep -qxF "$f" <<<"$files" || { echo "the package lacks $f"; exit 1; }
done
echo "package $(basename "$deb"): ok (Depends: $depends)"
