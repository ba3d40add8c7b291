#!/usr/bin/env bash
# Serves build/web on 127.0.0.1 (default port 8080: scripts/serve-web.sh [PORT]; 0 picks a free
# one) and prints the address: the compressed copies with their Content-Encoding, .wasm as
# application/wasm (scripts/web/serve.py, on Debian's python3).
set -euo pipefail
cd "$(dirname "$0")/.."
[[ -f build/web/index.html ]] || { echo "serve-web: no build/web yet; run scripts/build-web.sh" >&2; exit 1; }
exec /usr/bin/python3 scripts/web/serve.py build/web "${1:-8080}"
