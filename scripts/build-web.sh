#!/usr/bin/env bash
# Builds the game for the browser: build/web/{index.html,tessera.js,tessera.wasm,tessera.data}, the
# service worker, the app manifest and icons, and .br and .gz copies of the large files.
# Installs Emscripten and what the library build needs from Debian when they are missing, builds
# the SDL2 family from Debian's sources once (cached in ~/.cache/tessera-web), then the game.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
source scripts/web/env.sh

# fontTools cuts the page's font; brotli and gzip write the compressed copies of the page's files.
needed=(emscripten dpkg-dev cmake ninja-build nlohmann-json3-dev libcli11-dev fonts-ipafont-gothic python3-fonttools brotli gzip)
missing=()
for p in "${needed[@]}"; do
  [ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null)" = "install ok installed" ] || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo=""
  [[ $(id -u) -eq 0 ]] || sudo=sudo
  echo "build-web: installing ${missing[*]}" >&2
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y "${missing[@]}"
fi

prefix=$(scripts/web/build-libs.sh | tail -1)
tessera_web_prepare_emscripten
emcmake cmake -S web -B build/web-build -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DTESSERA_WEB_LIBS="$prefix" -DTESSERA_WEB_OUT="$root/build/web" \
  -DTESSERA_WEB_FONT_SUBSET="${TESSERA_WEB_FONT_SUBSET:-ON}" >/dev/null
cmake --build build/web-build -j "${TESSERA_WEB_JOBS:-4}"
echo "build-web: the page is in build/web (scripts/serve-web.sh serves it)"
