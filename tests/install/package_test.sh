#!/usr/bin/env bash
# Builds the Debian package with CPack and inspects it: its name, version and
# maintainer, the dependencies read off the binary, its files, the versions
# its changelog and metainfo give, and lintian's verdict (no error, no
# warning).
# Usage: package_test.sh BUILD_DIR VERSION
set -euo pipefail
build=$1 version=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
(cd "$build" && cpack -G DEB -B "$out" >/dev/null)
deb=$(ls "$out"/gyrodial_"$version"_*.deb)

field() { dpkg-deb -f "$deb" "$1"; }
expect_field() {  # name, value
  [ "$(field "$1")" = "$2" ] || { echo "$1: '$(field "$1")', expected '$2'"; exit 1; }
}
expect_field Package gyrodial
expect_field Version "$version"
expect_field Maintainer "Gyrodial developers <developers@gyrodial.org>"
expect_field Homepage "https://gyrodial.org/"
depends=$(field Depends)
names=$(tr ',' '\n' <<<"$depends" | awk '{print $1}')
for lib in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libxcb1; do
  grep -qxF "$lib" <<<"$names" || { echo "Depends lacks $lib: $depends"; exit 1; }
done
if grep -Eq 'libgtest|libbenchmark|-dev$' <<<"$names"; then
  echo "Depends names build-only packages: $depends"; exit 1
fi
tr ',' '\n' <<<"$(field Recommends)" | awk '{print $1}' | grep -qxF qt6-wayland ||
  { echo "Recommends lacks qt6-wayland: $(field Recommends)"; exit 1; }

id=org.gyrodial.Gyrodial
doc=./usr/share/doc/gyrodial
files=$(dpkg-deb -c "$deb" | awk '{print $6}')
for f in ./usr/bin/gyrodial ./usr/share/applications/$id.desktop \
         ./usr/share/metainfo/$id.metainfo.xml \
         ./usr/share/icons/hicolor/32x32/apps/$id.png \
         ./usr/share/icons/hicolor/scalable/apps/$id.svg \
         ./usr/share/man/man1/gyrodial.1.gz $doc/copyright $doc/changelog.gz; do
  grep -qxF "$f" <<<"$files" || { echo "the package lacks $f"; exit 1; }
done

# The release the package is, as its changelog, manual page and metainfo
# tell it.
tree=$out/tree
dpkg-deb -x "$deb" "$tree"
top=$(gzip -dc "$tree/$doc/changelog.gz" | head -n 1)
[[ $top == "gyrodial ($version) "* ]] ||
  { echo "the changelog's newest entry is not $version: $top"; exit 1; }
gzip -dc "$tree/usr/share/man/man1/gyrodial.1.gz" | grep -q "^\.TH GYRODIAL 1 .*\"Gyrodial $version\"" ||
  { echo "the manual page is not of $version"; exit 1; }
release=$(grep -o '<release version="[^"]*"' "$tree/usr/share/metainfo/$id.metainfo.xml" | head -n 1)
[ "$release" = "<release version=\"$version\"" ] ||
  { echo "the metainfo's newest release is not $version: $release"; exit 1; }
grep -qx 'License: Expat' "$tree/$doc/copyright" ||
  { echo "the copyright file names no Expat (MIT) licence"; exit 1; }

if ! verdict=$(lintian --allow-root --fail-on error,warning "$deb" 2>&1); then
  echo "lintian finds fault with the package:"
  echo "$verdict"
  exit 1
fi
echo "package $(basename "$deb"): ok (Depends: $depends)"
