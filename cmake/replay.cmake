# Replays and captures: the platform's recorder, the pad bits' names and the files it saves (no
# SDL, no game rules: it sees the platform and core's pad bits), used by the window face; the
# programs read replay files with the session's script reader.
tessera_layer_root(replay platform/replay)
tessera_layer(tessera_replay replay SOURCES platform/replay/*.cpp LINKS tessera_platform tessera_core)
target_compile_definitions(tessera_replay PRIVATE TESSERA_VERSION="${TESSERA_VERSION_NAME}")
target_link_libraries(tessera_sdl PUBLIC tessera_replay)
target_link_libraries(tessera PRIVATE tessera_session)
# tessera-sim --link deflates a replay: Debian's zlib on Linux; the cross targets' SDL libraries
# bring their own (cmake/cross_libs.cmake).
if(NOT EMSCRIPTEN AND NOT WIN32)
  find_package(ZLIB REQUIRED)
  target_link_libraries(tessera_simlib PUBLIC ZLIB::ZLIB)
endif()
if(TESSERA_PROGRAM_TESTS AND NOT WIN32)
  # F5 in the window under a virtual X server: the data read again, the recording started afresh.
  # (The Windows window is played under Wine by scripts/check-windows.sh.)
  add_test(NAME window.F5ReadsTheDataAgainAndTheRecordingStartsAfresh
    COMMAND ${CMAKE_SOURCE_DIR}/tests/desktop/f5_reload_test.sh ${CMAKE_BINARY_DIR})
endif()
if(TESSERA_PROGRAM_TESTS)
  # The stages' regression replays (replays/<stage>/*.txt) still play as they were recorded (a
  # Windows runner through the cross-compiling emulator, Wine).
  add_test(NAME ShippedReplaysPlayAsRecorded
    COMMAND sh -c "root=$0; for r in \"$root\"/replays/*/*.txt; do \"$@\" --data \"$root/data\" --replay \"$r\" --no-render || exit 1; done"
            ${CMAKE_SOURCE_DIR} ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:tessera-sim>)
endif()
