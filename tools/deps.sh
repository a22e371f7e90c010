#!/usr/bin/env bash
# Installs the Debian 12 packages that Gyrodial's build, tests and benchmarks
# need. Asks apt only when something is missing; uses sudo when not root.
# With --ports, also the compilers and emulators of tools/test-ports.sh and
# what the web page's build and browser tests need; --web is the page's
# build alone (tools/web.sh), --web-tests its browser tests; with --list,
# only prints the packages (--ports --list: those of the ports too).
set -euo pipefail

packages=(
  cmake g++ make pkgconf clang-format
  qt6-base-dev qt6-svg-dev qt6-wayland libgl-dev libxcb1-dev fonts-dejavu-core
  libgtest-dev libbenchmark-dev libmpfr-dev
  xvfb xauth xdotool imagemagick x11-utils openbox weston
  desktop-file-utils appstream dpkg-dev file lintian
  locales
)

# Cross compilers, Clang, qemu-user, wine and node (which runs the wasm32
# tests; emscripten is in the web list below) for the other targets, the
# bare-metal Arm compiler with newlib and qemu-system-arm for the Cortex-M
# ones, with NSIS and librsvg for the Windows installer and icon;
# g++-12-multilib rather than g++-multilib, which conflicts with the aarch64
# cross compiler. GoogleTest is built for each target from googletest's source.
ports=(
  clang-14 g++-12-multilib g++-aarch64-linux-gnu qemu-user
  g++-mingw-w64-x86-64-posix wine64 googletest nsis librsvg2-bin nodejs
  gcc-arm-none-eabi libnewlib-arm-none-eabi libstdc++-arm-none-eabi-newlib qemu-system-arm
)
# The web page: emscripten builds it (with its Node.js), Chromium runs the
# browser tests (puppeteer-core comes from the npm registry, see tests/web/,
# through npm, which Debian packages apart from Node.js, over TLS checked
# against the machine's certificates), whose test program of the web build
# has GoogleTest built from its source.
web=(emscripten)
web_tests=(chromium googletest ca-certificates)
# A Node.js from elsewhere (NodeSource's, say) brings an npm of its own and
# conflicts with Debian's package: an npm already on the PATH is used as is.
command -v npm >/dev/null 2>&1 || web_tests+=(npm)
case "${1:-}" in
  --ports) packages+=("${ports[@]}" "${web[@]}" "${web_tests[@]}") && shift ;;
  --web) packages=("${web[@]}") && shift ;;
  --web-tests) packages=("${web_tests[@]}") && shift ;;
esac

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
