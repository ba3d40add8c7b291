# The browser build: Debian's Emscripten through its own toolchain file, with the libraries from
# scripts/build-libs.sh web (install prefix TESSERA_LIBS) searched first.
if(DEFINED ENV{TESSERA_LIBS})
  set(TESSERA_LIBS $ENV{TESSERA_LIBS} CACHE PATH "install prefix of scripts/build-libs.sh web" FORCE)
endif()
find_file(TESSERA_EMSCRIPTEN_TOOLCHAIN Emscripten.cmake
  PATHS /usr/share/emscripten/cmake/Modules/Platform $ENV{EMSDK}/upstream/emscripten/cmake/Modules/Platform
  NO_DEFAULT_PATH REQUIRED)
include(${TESSERA_EMSCRIPTEN_TOOLCHAIN})
if(TESSERA_LIBS)
  list(APPEND CMAKE_FIND_ROOT_PATH ${TESSERA_LIBS})
endif()
