#!/usr/bin/env bash
# The web build and its browser test: installs what they need (Emscripten, Chromium, the npm
# packages of web/test), builds build/web (the `web` preset) and the native tessera-sim the test
# compares with, runs the layer probes on the browser build (ctest --preset web) and the test in
# headless Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
sudo=""
[[ $(id -u) -eq 0 ]] || sudo=sudo
needed=(chromium nodejs npm)
missing=()
for p in "${needed[@]}"; do
  [ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null)" = "install ok installed" ] || missing+=("$p")
done
# A node from elsewhere (NodeSource) brings its own npm.
if command -v node >/dev/null && command -v npm >/dev/null; then
  missing=("${missing[@]/nodejs}")
  missing=("${missing[@]/npm}")
fi
read -ra missing <<< "${missing[*]}"
if ((${#missing[@]})); then
  echo "check-web: installing ${missing[*]}" >&2
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y "${missing[@]}"
fi

start=$(date +%s)
scripts/build-web.sh
echo "check-web: web build took $(( $(date +%s) - start )) s"
# The probes compile with the page's compiler, in its private set-up.
(source scripts/web/env.sh && ctest --preset web -j "${TESSERA_JOBS:-${TESSERA_WEB_JOBS:-4}}" | tail -3)
cmake --preset release >/dev/null
cmake --build --preset release -j "${TESSERA_JOBS:-${TESSERA_WEB_JOBS:-4}}" --target tessera-sim
(cd web/test && npm ci --no-audit --no-fund >/dev/null && TESSERA_SIM="$PWD/../../build/release/tessera-sim" npm test)
