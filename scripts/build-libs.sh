#!/usr/bin/env bash
# scripts/build-libs.sh TARGET: builds the C libraries the game links on a target that has no
# Debian packages of its own (web: Emscripten; windows: MinGW-w64) from Debian's source packages,
# static, into a cache folder named after the package versions, the compiler's version and the
# build options, so later builds reuse them. Prints that folder (the install prefix) last.
#   zlib, libpng, libjpeg-turbo, FreeType, HarfBuzz, SDL2, SDL2_image, SDL2_mixer, SDL2_ttf,
#   and minizip (zlib's contrib/minizip, for the packs) as a library of its own with its own stamp,
#   so that adding it to a cache built before it builds only it.
# The images are decoded by the same libpng and libjpeg-turbo as on Linux, and text is laid out by
# HarfBuzz as Debian's SDL2_ttf does, so every target's pictures equal the native ones pixel for
# pixel. Cache root: $TESSERA_LIBS_CACHE (default ~/.cache/tessera-libs).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
repo="$(cd "$here/.." && pwd)"
target=${1:-}
jobs=${TESSERA_JOBS:-4}
cache=${TESSERA_LIBS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tessera-libs}
source "$here/web/deb-src.sh"

packages=(zlib libpng1.6 libjpeg-turbo freetype harfbuzz libsdl2 libsdl2-image libsdl2-mixer libsdl2-ttf)
# The CMake options every target shares; each target adds its own below.
declare -A options=(
  [zlib]=""
  [libpng1.6]="-DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DPNG_HARDWARE_OPTIMIZATIONS=OFF"
  [libjpeg-turbo]="-DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF -DWITH_JPEG8=OFF"
  [freetype]="-DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_BROTLI=ON -DFT_REQUIRE_ZLIB=ON"
  [harfbuzz]="-DHB_HAVE_FREETYPE=ON -DHB_BUILD_UTILS=OFF -DHB_BUILD_SUBSET=OFF -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF
     -DHB_HAVE_GOBJECT=OFF -DHB_HAVE_GRAPHITE2=OFF -DHB_BUILD_TESTS=OFF"
  [libsdl2]="-DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF"
  [libsdl2-image]="-DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_SAMPLES=OFF
     -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_SVG=OFF
     -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF
     -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF"
  [libsdl2-mixer]="-DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF
     -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF
     -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_WAVE=ON"
  [libsdl2-ttf]="-DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON -DSDL2TTF_SAMPLES=OFF"
)

case "$target" in
  web)
    options[libsdl2-image]+=" -DSDL2IMAGE_JPG_SAVE=OFF"
    # The compiler's private set-up lives in this cache too (scripts/web/env.sh).
    export TESSERA_WEB_CACHE="$cache/emscripten"
    source "$here/web/env.sh"
    compiler="emscripten-$EM_VERSION"
    # CMake cannot work out type sizes from Emscripten's output; wasm32 has 4-byte ones.
    options[libjpeg-turbo]+=" -DHAVE_SIZE_T=TRUE -DSIZE_T=4 -DHAVE_UNSIGNED_LONG=TRUE -DUNSIGNED_LONG=4"
    cmake_wrap=(emcmake)
    cmake_target=()
    ;;
  windows)
    cc=x86_64-w64-mingw32-gcc-posix
    command -v "$cc" >/dev/null || { echo "build-libs: $cc is missing (apt-get install g++-mingw-w64-x86-64-posix)" >&2; exit 1; }
    compiler="mingw-$("$cc" -dumpfullversion)-$(dpkg-query -W -f='${Version}' mingw-w64-x86-64-dev 2>/dev/null || echo unknown)"
    # PNG and JPEG through libpng and libjpeg-turbo, as on Linux, not Windows' own decoders;
    # HarfBuzz on FreeType alone.
    # (JPEG saving as in Debian's build, for the tests' pictures)
    options[libsdl2-image]+=" -DSDL2IMAGE_BACKEND_WIC=OFF -DSDL2IMAGE_JPG_SAVE=ON"
    options[harfbuzz]+=" -DHB_HAVE_UNISCRIBE=OFF -DHB_HAVE_DIRECTWRITE=OFF -DHB_HAVE_GDI=OFF"
    cmake_wrap=()
    cmake_target=(-DCMAKE_TOOLCHAIN_FILE="$repo/cmake/toolchain-mingw64.cmake")
    ;;
  *) echo "usage: scripts/build-libs.sh web|windows" >&2; exit 2 ;;
esac

tessera_web_ensure_deb_src

# The newest version of each source package the archive still serves.
declare -A versions
key_text="$target $compiler"
for p in "${packages[@]}"; do
  versions[$p]=$(apt-cache showsrc "$p" | awk '/^Version:/ {print $2}' | sort -rV | tr '\n' ' ')
  key_text+=" $p=${versions[$p]%% *}"
done
key=$(echo "$key_text" | sha256sum | cut -c1-12)
root="$cache/$target-$key"
prefix="$root/prefix"
stamp_of() { echo "$root/$1-$(echo "${options[$1]}" | sha256sum | cut -c1-8).done"; }
# minizip comes from zlib's source (so it is no package of the key) and is built by hand: the
# files the pack reader and the tests use, with zlib's own headers.
options[minizip]="ioapi.c unzip.c zip.c"
[[ $target == web ]] && options[minizip]+=" -DIOAPI_NO_64"
all_built=1
for p in "${packages[@]}" minizip; do [[ -f $(stamp_of "$p") ]] || all_built=0; done
if ((all_built)); then
  echo "$target libraries: cached in $root" >&2
  echo "$prefix"
  exit 0
fi

[[ $target == web ]] && tessera_web_prepare_emscripten
# builds for other versions of this target only take room
for other in "$cache/$target"-*; do
  [[ -d $other && $other != "$root" ]] && rm -rf "$other"
done
mkdir -p "$root/src" "$prefix"
echo "$key_text" > "$root/versions.txt"
for p in "${packages[@]}"; do
  # a package is built again when its options change
  stamp=$(stamp_of "$p")
  [[ -f "$stamp" ]] && continue
  echo "== $target: $p ==" >&2
  src_dir=""
  for v in ${versions[$p]}; do
    # the security archive drops superseded versions: fall back to an older one it still has
    rm -rf "$root/src/$p"
    mkdir -p "$root/src/$p"
    if (cd "$root/src/$p" && apt-get source -qq "$p=$v" >/dev/null 2>&1); then
      src_dir=$(find "$root/src/$p" -mindepth 1 -maxdepth 1 -type d -print -quit)
      echo "$p $v" >> "$root/fetched.txt"
      break
    fi
  done
  [[ -n "$src_dir" ]] || { echo "build-libs: cannot fetch the source of $p" >&2; exit 1; }
  log="$root/build-$p.log"
  if [[ $p == zlib ]]; then
    # Debian's zlib source leaves out the files its CMake build lists for Windows; its own
    # configure script builds the static library alone.
    if [[ $target == web ]]; then
      (cd "$src_dir" && emconfigure ./configure --static --prefix="$prefix" && emmake make -j "$jobs" install) \
        >"$log" 2>&1 || { tail -40 "$log" >&2; exit 1; }
    else
      (cd "$src_dir" && CHOST=x86_64-w64-mingw32 CC=$cc AR=x86_64-w64-mingw32-ar RANLIB=x86_64-w64-mingw32-ranlib \
        ./configure --static --prefix="$prefix" && make -j "$jobs" install) \
        >"$log" 2>&1 || { tail -40 "$log" >&2; exit 1; }
    fi
    touch "$stamp"
    continue
  fi
  # shellcheck disable=SC2086
  TESSERA_LIBS="$prefix" "${cmake_wrap[@]}" cmake -S "$src_dir" -B "$root/build/$p" -G Ninja -Wno-dev \
    "${cmake_target[@]}" \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DZLIB_ROOT="$prefix" ${options[$p]} >"$log" 2>&1 \
    || { tail -40 "$log" >&2; exit 1; }
  cmake --build "$root/build/$p" -j "$jobs" >>"$log" 2>&1 \
    && cmake --install "$root/build/$p" >>"$log" 2>&1 \
    || { tail -40 "$log" >&2; exit 1; }
  touch "$stamp"
done

stamp=$(stamp_of minizip)
if [[ ! -f "$stamp" ]]; then
  echo "== $target: minizip ==" >&2
  log="$root/build-minizip.log"
  rm -rf "$root/src/minizip" "$root/build/minizip"
  mkdir -p "$root/src/minizip" "$root/build/minizip" "$prefix/include/minizip" "$prefix/lib"
  for v in ${versions[zlib]}; do
    (cd "$root/src/minizip" && apt-get source -qq "zlib=$v" >/dev/null 2>&1) && break
  done
  zsrc=$(find "$root/src/minizip" -mindepth 1 -maxdepth 1 -type d -print -quit)
  [[ -n "$zsrc" && -d "$zsrc/contrib/minizip" ]] || { echo "build-libs: cannot fetch zlib's source for minizip" >&2; exit 1; }
  if [[ $target == web ]]; then
    mz_cc=(emcc) mz_ar=(emar)
  else
    mz_cc=("$cc") mz_ar=(x86_64-w64-mingw32-ar)
  fi
  read -r -a mz_files <<<"${options[minizip]}"
  objects=()
  for f in "${mz_files[@]}"; do
    [[ $f == *.c ]] || continue
    # shellcheck disable=SC2086
    "${mz_cc[@]}" -O2 -I"$prefix/include" -I"$zsrc" $(printf '%s\n' "${mz_files[@]}" | grep '^-' | tr '\n' ' ') \
      -c "$zsrc/contrib/minizip/$f" -o "$root/build/minizip/${f%.c}.o" >>"$log" 2>&1 \
      || { tail -40 "$log" >&2; exit 1; }
    objects+=("$root/build/minizip/${f%.c}.o")
  done
  rm -f "$prefix/lib/libminizip.a"
  "${mz_ar[@]}" rcs "$prefix/lib/libminizip.a" "${objects[@]}" >>"$log" 2>&1 || { tail -40 "$log" >&2; exit 1; }
  cp "$zsrc/contrib/minizip/"{ioapi.h,unzip.h,zip.h,crypt.h} "$prefix/include/minizip/"
  touch "$stamp"
fi
rm -rf "$root/src" "$root/build"
echo "$prefix"
