# The game's sources, folder by folder, without the platform's faces and the programs: the one
# list the desktop build (cmake/layers.cmake, a library per layer) and the web build
# (web/CMakeLists.txt, one program) both compile. Needs TESSERA_ROOT.
set(TESSERA_GAME_FOLDERS platform core stages characters datafiles combat menus shell)
set(GAME_SOURCES "")
foreach(folder ${TESSERA_GAME_FOLDERS})
  file(GLOB TESSERA_SOURCES_${folder} CONFIGURE_DEPENDS ${TESSERA_ROOT}/src/${folder}/*.cpp)
  list(APPEND GAME_SOURCES ${TESSERA_SOURCES_${folder}})
endforeach()
# The platform's system calls, one file per system (the bounded file reads).
if(NOT WIN32)
  list(APPEND TESSERA_SOURCES_platform ${TESSERA_ROOT}/src/platform/posix/file_bounds_posix.cpp)
  list(APPEND GAME_SOURCES ${TESSERA_ROOT}/src/platform/posix/file_bounds_posix.cpp)
endif()
