# Sourced by the web scripts: the private Emscripten set-up (Debian's own cache is frozen, so the
# compiler gets a config of its own whose cache starts as a copy of the system one), kept in the
# cache folder of the libraries built from Debian's sources (scripts/build-libs.sh).
TESSERA_LIBS_CACHE=${TESSERA_LIBS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tessera-libs}
TESSERA_WEB_CACHE=${TESSERA_WEB_CACHE:-$TESSERA_LIBS_CACHE/emscripten}
EM_VERSION=$(cat /usr/share/emscripten/emscripten-version.txt 2>/dev/null | tr -d '"\n' || echo unknown)
export EM_CONFIG="$TESSERA_WEB_CACHE/emscripten-$EM_VERSION.config"
export EM_CACHE="$TESSERA_WEB_CACHE/emscripten-$EM_VERSION-cache"
# Debian's node modules (acorn, ...) when node itself comes from elsewhere.
export NODE_PATH=${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs

tessera_web_prepare_emscripten() {
  mkdir -p "$TESSERA_WEB_CACHE"
  if [[ ! -f "$EM_CACHE/.copied" ]]; then
    rm -rf "$EM_CACHE"
    # Debian's package ships the system libraries built; without them the compiler builds its own.
    if [[ -d /usr/share/emscripten/cache ]]; then cp -a /usr/share/emscripten/cache "$EM_CACHE"; else mkdir -p "$EM_CACHE"; fi
    rm -f "$EM_CACHE/cache.lock"
    touch "$EM_CACHE/.copied"
  fi
  sed -e 's/^FROZEN_CACHE *=.*/FROZEN_CACHE = False/' /usr/share/emscripten/.emscripten > "$EM_CONFIG.tmp"
  printf '\nCACHE = %s\n' "'$EM_CACHE'" >> "$EM_CONFIG.tmp"
  mv "$EM_CONFIG.tmp" "$EM_CONFIG"
}
