#!/usr/bin/env bash
# Builds Gyrodial's web page into build-web/site/ (with its zip for static
# hosting, build-web/Gyrodial-VERSION-web.zip) and serves it on
# http://127.0.0.1:8000/ (PORT to change it). With --build, only builds.
# Installs what it needs first (emscripten).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh --web
# -O2, not -Os: the Worker's ticks take a quarter less time, and the
# program is no larger gzipped (its loader 1.5 KB more).
cmake -S . -B build-web -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/wasm32-emscripten.cmake \
      -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" \
      -DGYRODIAL_BACKEND=web -DBUILD_TESTING=OFF \
      -DGYRODIAL_WEB_TESTS=OFF  # its test program is built apart (tools/test-web.sh)
cmake --build build-web -j "$(nproc)" --target gyrodial_site gyrodial_web_zip
[ "${1:-}" = --build ] && exit 0
port=${PORT:-8000}
echo "Gyrodial: http://127.0.0.1:${port}/"
exec python3 -m http.server --bind 127.0.0.1 --directory build-web/site "$port"
