#!/usr/bin/env bash
# Installs the Debian 12 packages that Gyrodial's build, tests and benchmarks
# need. Asks apt only when something is missing; uses sudo when not root.
# With --list, only prints the packages.
set -euo pipefail

packages=(
  cmake g++ make pkgconf clang-format
  qt6-base-dev qt6-svg-dev qt6-wayland libgl-dev libxcb1-dev fonts-dejavu-core
  libgtest-dev libbenchmark-dev libmpfr-dev
  xvfb xauth xdotool imagemagick x11-utils openbox weston
  desktop-file-utils appstream dpkg-dev file lintian
)

if [ "${1:-}" = --list ]; then
  printf '%s\n' "${packages[@]}"
  exit 0
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
echo "Installing: ${missing[*]}" >&2
"${sudo[@]}" apt-get update -q
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
