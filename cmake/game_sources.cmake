# The game's sources, without the platform's faces and the programs: the one list the desktop
# build (CMakeLists.txt) and the web build (web/CMakeLists.txt) both compile. Needs TESSERA_ROOT.
file(GLOB GAME_SOURCES CONFIGURE_DEPENDS
  ${TESSERA_ROOT}/src/core/*.cpp ${TESSERA_ROOT}/src/shell/*.cpp ${TESSERA_ROOT}/src/datafiles/*.cpp
  ${TESSERA_ROOT}/src/characters/*.cpp ${TESSERA_ROOT}/src/combat/*.cpp ${TESSERA_ROOT}/src/stages/*.cpp
  ${TESSERA_ROOT}/src/menus/*.cpp ${TESSERA_ROOT}/src/platform/*.cpp)
