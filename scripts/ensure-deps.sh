#!/usr/bin/env bash
# Installs the Debian packages Tessera needs, when any is missing, through apt-get (as root, or
# through sudo). Two sets:
#   scripts/ensure-deps.sh play    building and running the game, and building its .deb (./play)
#   scripts/ensure-deps.sh check   that, and the tests, benchmarks, validators, lintian and the
#                                  virtual X server (./check, .ci/run); the default
#   scripts/ensure-deps.sh web     the browser build (scripts/build-web.sh)
#   scripts/ensure-deps.sh windows the Windows build and its tests under Wine
#                                  (scripts/build-windows.sh, scripts/check-windows.sh)
set -euo pipefail

PLAY_PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
  libfontconfig-dev fonts-ipafont-gothic nlohmann-json3-dev libcli11-dev
  # the packs' zip reader
  libminizip-dev zlib1g-dev
  dpkg-dev
)
CHECK_PACKAGES=(
  libgtest-dev libgmock-dev libbenchmark-dev
  # the drawn pass's instruction goal (bench/drawn_pass_callgrind.sh --check)
  valgrind
  lame sox imagemagick
  desktop-file-utils appstream groff-base lintian fakeroot
  xvfb xauth xdotool x11-utils
  # the fuzz targets in ./check: clang with libFuzzer
  clang libclang-rt-14-dev
)

# Emscripten, what the libraries' build needs, fontTools to cut the page's font, brotli and gzip
# for the compressed copies of the page's files.
WEB_PACKAGES=(
  emscripten dpkg-dev cmake ninja-build nlohmann-json3-dev libcli11-dev fonts-ipafont-gothic
  python3-fonttools brotli gzip
)

# MinGW-w64 with POSIX threads, NSIS, what the libraries' build and the packing need, Wine
# (64-bit) and the X tools the window test under Wine uses.
WINDOWS_PACKAGES=(
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix mingw-w64-x86-64-dev binutils-mingw-w64-x86-64
  nsis zip unzip imagemagick dpkg-dev cmake ninja-build python3
  nlohmann-json3-dev libcli11-dev googletest fonts-ipafont-gothic
  wine wine64 xvfb xauth xdotool
)

case "${1:-check}" in
  play) PACKAGES=("${PLAY_PACKAGES[@]}") ;;
  check) PACKAGES=("${PLAY_PACKAGES[@]}" "${CHECK_PACKAGES[@]}") ;;
  web) PACKAGES=("${WEB_PACKAGES[@]}") ;;
  windows) PACKAGES=("${WINDOWS_PACKAGES[@]}") ;;
  *) echo "usage: scripts/ensure-deps.sh [play|check|web|windows]" >&2; exit 2 ;;
esac

missing=()
for p in "${PACKAGES[@]}"; do
  if [ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null)" != "install ok installed" ]; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  SUDO=()
elif command -v sudo >/dev/null 2>&1; then
  SUDO=(sudo)
else
  echo "ensure-deps: cannot install the missing Debian packages without root or sudo; as root run: apt-get install ${missing[*]}" >&2
  exit 1
fi
echo "Installing missing packages: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${SUDO[@]}" apt-get update
"${SUDO[@]}" apt-get install -y "${missing[@]}"
