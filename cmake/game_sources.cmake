# The game's sources, folder by folder, without the platform's faces and the programs: the one
# list the desktop build (cmake/layers.cmake, a library per layer) and the web build
# (web/CMakeLists.txt, one program) both compile. Needs TESSERA_ROOT.
# What differs between systems lives in files of its own: <name>_windows.cpp is built for Windows
# only, <name>_posix.cpp everywhere else (Linux, the browser).
set(TESSERA_GAME_FOLDERS platform core stages characters datafiles combat menus shell)
set(GAME_SOURCES "")
macro(tessera_system_sources list)
  if(WIN32)
    list(FILTER ${list} EXCLUDE REGEX "_posix\\.cpp$")
  else()
    list(FILTER ${list} EXCLUDE REGEX "_windows\\.cpp$")
  endif()
endmacro()
foreach(folder ${TESSERA_GAME_FOLDERS})
  file(GLOB TESSERA_SOURCES_${folder} CONFIGURE_DEPENDS ${TESSERA_ROOT}/src/${folder}/*.cpp)
  tessera_system_sources(TESSERA_SOURCES_${folder})
  list(APPEND GAME_SOURCES ${TESSERA_SOURCES_${folder}})
endforeach()
# The platform's system calls, one file per system (the bounded file reads).
if(WIN32)
  list(APPEND TESSERA_SOURCES_platform ${TESSERA_ROOT}/src/platform/windows/file_bounds_windows.cpp)
  list(APPEND GAME_SOURCES ${TESSERA_ROOT}/src/platform/windows/file_bounds_windows.cpp)
else()
  list(APPEND TESSERA_SOURCES_platform ${TESSERA_ROOT}/src/platform/posix/file_bounds_posix.cpp)
  list(APPEND GAME_SOURCES ${TESSERA_ROOT}/src/platform/posix/file_bounds_posix.cpp)
endif()
