#!/usr/bin/env bash
# Builds Tessera for 64-bit Windows on this Debian machine, with Debian's MinGW-w64 and NSIS:
#   build/windows/dist/                        tessera.exe, tessera-sim.exe, data\, fonts\ (IPAGothic
#                                              and its licence), LICENSE.txt, README.txt: the game, portable
#   build/windows/Tessera-<version>-win64.zip  that folder, zipped
#   build/windows/Tessera-<version>-setup.exe  the installer
# Installs what it needs from Debian when it is missing, builds the SDL2 family from Debian's
# sources once (scripts/build-libs.sh windows, cached in ~/.cache/tessera-libs), then the game.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${TESSERA_JOBS:-4}

scripts/ensure-deps.sh windows

TESSERA_LIBS=$(TESSERA_JOBS=$jobs scripts/build-libs.sh windows | tail -1)
export TESSERA_LIBS
cmake --preset windows >/dev/null
cmake --build --preset windows -j "$jobs"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/windows/CMakeCache.txt)

out=build/windows
rm -rf "$out/dist" "$out/stage"
cmake --install "$out" --prefix "$out/dist" --strip >/dev/null

# The zip holds one folder, Tessera-<version>\, so that it unpacks in one place.
zip_file="$out/Tessera-$version-win64.zip"
mkdir -p "$out/stage"
cp -r "$out/dist" "$out/stage/Tessera-$version"
rm -f "$zip_file"
(cd "$out/stage" && zip -qr9X "../$(basename "$zip_file")" "Tessera-$version")
rm -rf "$out/stage"

setup_file="$out/Tessera-$version-setup.exe"
makensis -V2 -DVERSION="$version" -DDIST="$(pwd)/$out/dist" -DOUTFILE="$(pwd)/$setup_file" \
  packaging/windows/tessera.nsi
echo "build-windows: $out/dist, $zip_file, $setup_file"
