#!/usr/bin/env bash
# Serves build/web on localhost (default port 8080: scripts/serve-web.sh [PORT]) and prints the address.
set -euo pipefail
cd "$(dirname "$0")/../build/web" 2>/dev/null || { echo "serve-web: no build/web yet; run scripts/build-web.sh" >&2; exit 1; }
port=${1:-8080}
echo "Tessera: http://localhost:$port/"
exec python3 -m http.server "$port" --bind 127.0.0.1
