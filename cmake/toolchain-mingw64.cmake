# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (the POSIX-threads compilers, which
# give C++ its std::thread and std::mutex). The libraries come from scripts/build-libs.sh windows,
# whose install prefix is TESSERA_LIBS; programs built here run on Linux through Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(TESSERA_MINGW x86_64-w64-mingw32)

set(CMAKE_C_COMPILER ${TESSERA_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TESSERA_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${TESSERA_MINGW}-windres)
set(CMAKE_AR ${TESSERA_MINGW}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${TESSERA_MINGW}-gcc-ranlib-posix CACHE FILEPATH "")

# Headers and libraries only from the cross prefixes; the build machine's programs stay usable.
set(CMAKE_FIND_ROOT_PATH /usr/${TESSERA_MINGW})
if(DEFINED ENV{TESSERA_LIBS})
  set(TESSERA_LIBS $ENV{TESSERA_LIBS} CACHE PATH "install prefix of scripts/build-libs.sh windows" FORCE)
endif()
if(TESSERA_LIBS)
  list(APPEND CMAKE_FIND_ROOT_PATH ${TESSERA_LIBS})
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Everything linked in: the programs need only Windows' own DLLs.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Tests and tools built here run under Wine.
find_program(TESSERA_WINE NAMES wine wine64 wine-stable)
if(TESSERA_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${TESSERA_WINE})
endif()
set(CMAKE_STRIP ${TESSERA_MINGW}-strip CACHE FILEPATH "")
