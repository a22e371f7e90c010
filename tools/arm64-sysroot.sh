#!/usr/bin/env bash
# Makes an arm64 sysroot with Qt 6 for the aarch64 cross build, without
# touching this machine's dpkg: Debian 12's arm64 packages are fetched with a
# private apt state (its own package lists, cache and empty status, never
# dpkg --add-architecture) and unpacked with dpkg -x.
# Usage: tools/arm64-sysroot.sh DIR     (the sysroot is DIR/root, the .debs
# are kept in DIR/debs, so a second run downloads nothing)
set -euo pipefail
dir=$(realpath -m "$1")
root=$dir/root debs=$dir/debs state=$dir/apt
mkdir -p "$debs" "$state/lists/partial" "$state/cache/archives/partial"
touch "$state/status"
apt=(-o APT::Architecture=arm64 -o APT::Architectures=arm64
     -o Dir::State="$state" -o Dir::State::Lists="$state/lists"
     -o Dir::State::status="$state/status" -o Dir::Cache="$state/cache"
     -o Dir::Cache::pkgcache="$state/cache/pkgcache.bin"
     -o Dir::Cache::srcpkgcache="$state/cache/srcpkgcache.bin"
     -o Debug::NoLocking=1 -o APT::Sandbox::User=root -q)

# What the window's build links against (Qt Widgets, Svg, xcb), with all it pulls in.
wanted=(qt6-base-dev qt6-svg-dev libxcb1-dev)
# Never linked nor loaded by the tests: interpreters, package tools, the GPU
# drivers and their compiler (offscreen drawing is Qt's own raster engine).
unwanted='^(perl.*|libperl.*|python3.*|libpython3.*|dpkg|tar|debconf|sysvinit-utils|libllvm[0-9]+|libz3-[0-9]+|libgl1-mesa-dri)$'

# Package lists younger than a day are reused.
if [ -z "$(find "$state/lists" -maxdepth 1 -name '*_Packages*' -mtime -1 2>/dev/null | head -1)" ]; then
  apt-get "${apt[@]}" update >/dev/null
fi
# "Inst NAME (VERSION ... [ARCH])..." for each package, the closure of the wanted.
mapfile -t lines < <(apt-get "${apt[@]}" install -s --no-install-recommends "${wanted[@]}" |
                     sed -n 's/^Inst \([^ ]*\) (\([^ ]*\) .*\[\([a-z0-9]*\)\]).*$/\1 \2 \3/p')
[ ${#lines[@]} -gt 0 ] || { echo "arm64 sysroot: no packages resolved" >&2; exit 1; }
files=() missing=()
for line in "${lines[@]}"; do
  read -r name version arch <<<"$line"
  [[ $name =~ $unwanted ]] && continue
  file=$debs/${name}_${version//:/%3a}_$arch.deb
  files+=("$file")
  [ -f "$file" ] || missing+=("$name=$version")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "arm64 sysroot: downloading ${#missing[@]} packages" >&2
  (cd "$debs" && apt-get "${apt[@]}" download "${missing[@]}" >/dev/null)
fi

# The sysroot records the packages it was made from; the same list, no work.
if [ -f "$root/.packages" ] && [ "$(cat "$root/.packages")" = "$(printf '%s\n' "${files[@]##*/}")" ]; then
  exit 0
fi
rm -rf "$root"
mkdir -p "$root"
for file in "${files[@]}"; do dpkg -x "$file" "$root"; done
# Absolute links inside the packages point into the sysroot, not at this
# machine's own files.
find "$root" -type l -lname '/*' -print0 |
  while IFS= read -r -d '' link; do
    ln -sfn "$root$(readlink "$link")" "$link"
  done
printf '%s\n' "${files[@]##*/}" >"$root/.packages"
