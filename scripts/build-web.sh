#!/usr/bin/env bash
# Builds the game for the browser: build/web/{index.html,tessera.js,tessera.wasm,tessera.data}, the
# service worker, the app manifest and icons, and .br and .gz copies of the large files.
# Installs Emscripten and what the library build needs from Debian when they are missing, builds
# the SDL2 family from Debian's sources once (scripts/build-libs.sh web, cached in
# $TESSERA_LIBS_CACHE, default ~/.cache/tessera-libs), then the game through the top-level
# project's `web` preset (build/web-cmake). TESSERA_WEB_FONT_SUBSET=OFF packs the whole font.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${TESSERA_JOBS:-${TESSERA_WEB_JOBS:-4}}

scripts/ensure-deps.sh web

# The stage editor's zip writer (fflate) comes from npm with web/test's packages and is copied
# into the page by the build.
if [ ! -f web/test/node_modules/fflate/umd/index.js ]; then
  command -v npm >/dev/null || { echo "build-web: the editor's zip writer comes from npm: apt-get install npm" >&2; exit 1; }
  (cd web/test && npm ci --no-audit --no-fund >/dev/null)
fi

TESSERA_LIBS=$(TESSERA_JOBS=$jobs scripts/build-libs.sh web | tail -1)
export TESSERA_LIBS
source scripts/web/env.sh
tessera_web_prepare_emscripten
cmake --preset web -DTESSERA_WEB_FONT_SUBSET="${TESSERA_WEB_FONT_SUBSET:-ON}" >/dev/null
cmake --build --preset web -j "$jobs"
echo "build-web: the page is in build/web (scripts/serve-web.sh serves it)"
