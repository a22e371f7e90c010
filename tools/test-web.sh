#!/usr/bin/env bash
# The page in a real browser: builds the site (tools/web.sh --build) and,
# in build-web-tests/, the web backend's test program (tests/web/
# contract_test.cpp, which the page runs in place of the clock's; ASYNCIFY
# needs JavaScript's exceptions, the site has WebAssembly's), then
# runs tests/web/ in headless Chromium with puppeteer-core, at the versions
# tests/web/package-lock.json locks, with no browser download of its own.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/web.sh --build
tools/deps.sh --web-tests
cmake -S . -B build-web-tests -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/wasm32-emscripten.cmake \
      -DCMAKE_BUILD_TYPE=MinSizeRel -DGYRODIAL_BACKEND=web -DBUILD_TESTING=OFF \
      -DGYRODIAL_WASM_EXCEPTIONS=js -DGYRODIAL_WEB_TESTS=ON >/dev/null
cmake --build build-web-tests -j "$(nproc)" --target web_contract_tests
# npm comes with Node.js from its own packages; Debian's nodejs has it apart.
if ! command -v npm >/dev/null; then
  echo "test-web.sh: npm is missing (Debian: apt-get install npm)" >&2
  exit 1
fi
cd tests/web
export PUPPETEER_SKIP_DOWNLOAD=1
# Node.js trusts only the authorities built into it unless told; the
# registry is reached through whatever this machine trusts (a proxy's own
# authority among them, where the machine has one).
system_authorities=/etc/ssl/certs/ca-certificates.crt
if [ -z "${NODE_EXTRA_CA_CERTS:-}" ] && [ -s "$system_authorities" ]; then
  export NODE_EXTRA_CA_CERTS=$system_authorities
fi
# Installed afresh when the lock file changed since the last install.
if ! cmp -s package-lock.json node_modules/.installed-lock.json; then
  npm ci --no-audit --no-fund --loglevel=error
  cp package-lock.json node_modules/.installed-lock.json
fi
node --test --test-concurrency=1
