# Replays and captures: the platform's recorder and the files it saves (no SDL, no game
# rules), used by the window face; the window program reads replay files with the runner's
# script reader.
file(GLOB REPLAY_SOURCES CONFIGURE_DEPENDS src/platform/replay/*.cpp)
add_library(tessera_replay STATIC ${REPLAY_SOURCES})
target_link_libraries(tessera_replay PUBLIC tessera_game)
target_compile_definitions(tessera_replay PRIVATE TESSERA_VERSION="${PROJECT_VERSION}")
target_link_libraries(tessera_sdl PUBLIC tessera_replay)
target_sources(tessera PRIVATE src/shell/main/window_session.cpp)
target_link_libraries(tessera PRIVATE tessera_simlib)
