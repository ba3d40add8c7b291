#!/usr/bin/env bash
# Builds the Debian package: the package preset (release, installed under /usr, Debian's
# hardening flags) and CPack. Prints the .deb's path on stdout, the rest on stderr. Install it with
#   sudo apt-get install ./build/package/tessera_<version>_<arch>.deb
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/ensure-deps.sh play >&2
cmake --preset package >/dev/null
cmake --build --preset package -j "${TESSERA_JOBS:-$(nproc 2>/dev/null || echo 2)}" >&2
rm -f build/package/tessera_*.deb
cpack --preset deb >/dev/null
ls build/package/tessera_*.deb
