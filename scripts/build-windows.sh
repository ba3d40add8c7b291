#!/usr/bin/env bash
# Builds Tessera for 64-bit Windows on this Debian machine, with Debian's MinGW-w64 and NSIS:
#   build/windows/dist/                        tessera.exe, tessera-sim.exe, data\, fonts\ (IPAGothic
#                                              and its licence), LICENSE.txt: the game, portable
#   build/windows/Tessera-<version>-win64.zip  that folder, zipped
#   build/windows/Tessera-<version>-setup.exe  the installer
# Installs what it needs from Debian when it is missing, builds the SDL2 family from Debian's
# sources once (scripts/build-libs.sh windows, cached in ~/.cache/tessera-libs), then the game.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${TESSERA_JOBS:-4}

needed=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix mingw-w64-x86-64-dev binutils-mingw-w64-x86-64
  nsis zip imagemagick dpkg-dev cmake ninja-build nlohmann-json3-dev libcli11-dev googletest fonts-ipafont-gothic)
missing=()
for p in "${needed[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo=""
  [[ $(id -u) -eq 0 ]] || sudo=sudo
  echo "build-windows: installing ${missing[*]}" >&2
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi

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
