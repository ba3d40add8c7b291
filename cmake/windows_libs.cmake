# The Windows build's libraries (cmake/cross_libs.cmake: scripts/build-libs.sh windows) with what
# SDL2 takes from Windows itself; GoogleTest is built from Debian's source of it.
set(TESSERA_TARGET windows)
include(${CMAKE_SOURCE_DIR}/cmake/cross_libs.cmake)
set(TESSERA_GTEST_SOURCE "/usr/src/googletest" CACHE PATH "GoogleTest's sources (Debian's googletest package)")

# The game has its own main.
target_compile_definitions(tessera_sdl_libraries INTERFACE SDL_MAIN_HANDLED)
# what SDL2 takes from Windows itself (its sdl2.pc, Libs.private)
target_link_libraries(tessera_sdl_libraries INTERFACE
  m kernel32 user32 gdi32 winmm imm32 ole32 oleaut32 version uuid advapi32 setupapi shell32 dinput8)

# No fontconfig and no system font folder the game can count on: IPAGothic ships beside the programs.
set(TESSERA_WINDOWS_FONT "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf" CACHE FILEPATH "the bundled font")
set(TESSERA_WINDOWS_FONT_LICENCE "/usr/share/doc/fonts-ipafont-gothic/copyright" CACHE FILEPATH "its licence text")

# The unit tests that need no window, no child process and no Linux-only call.
set(TESSERA_WINDOWS_TEST_DIRS characters check combat core datafiles menus platform session shell sim stages view)
set(TESSERA_WINDOWS_TEST_SKIP "/(menu_flow_e2e|replay_window|replay_recorder|sdl_window_[a-z_]+|sdl_controller|sim_run|rendered_play_memory|combat_e2e|crossing_e2e|walk_scroll_e2e|stages_e2e|two_worlds|ghost_race|ghost_race_e2e|window_ghost|data_check|data_fix|file_bounds|hostile_files)_test\\.cpp$")

macro(tessera_windows_gtest)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
  add_subdirectory(${TESSERA_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  # (its own project makes the GTest:: names)
endmacro()

# GCC 12 at -O3 warns of overlapping copies inside std::string's own appends of short texts, a
# known false positive of its string code (GCC bug 105329) that the release build meets in more
# files than the Linux one.
add_compile_options(-Wno-restrict)
