# The Windows build's libraries: the SDL2 family and what it needs, static, from the install
# prefix of scripts/build-libs.sh windows (TESSERA_LIBS); nlohmann-json and CLI11 are header-only,
# so the build machine's Debian headers serve, each through a folder of its own so that no other
# Linux header is on the include path; GoogleTest is built from Debian's source of it.
if(NOT TESSERA_LIBS OR NOT EXISTS ${TESSERA_LIBS}/lib/libSDL2.a)
  message(FATAL_ERROR "Set TESSERA_LIBS to the prefix scripts/build-libs.sh windows prints")
endif()
set(TESSERA_JSON_INCLUDE "/usr/include" CACHE PATH "the folder holding nlohmann/json.hpp and CLI/CLI.hpp")
set(TESSERA_GTEST_SOURCE "/usr/src/googletest" CACHE PATH "GoogleTest's sources (Debian's googletest package)")

# The SDL2 headers are included as <SDL2/SDL.h> and as <SDL.h>; the game has its own main.
set(lib ${TESSERA_LIBS}/lib)
add_library(tessera_sdl_libraries INTERFACE)
target_include_directories(tessera_sdl_libraries INTERFACE ${TESSERA_LIBS}/include ${TESSERA_LIBS}/include/SDL2)
target_compile_definitions(tessera_sdl_libraries INTERFACE SDL_MAIN_HANDLED)
target_link_libraries(tessera_sdl_libraries INTERFACE
  ${lib}/libSDL2_ttf.a ${lib}/libSDL2_mixer.a ${lib}/libSDL2_image.a ${lib}/libSDL2.a
  ${lib}/libharfbuzz.a ${lib}/libfreetype.a ${lib}/libpng16.a ${lib}/libjpeg.a ${lib}/libz.a
  # what SDL2 takes from Windows itself (its sdl2.pc, Libs.private)
  m kernel32 user32 gdi32 winmm imm32 ole32 oleaut32 version uuid advapi32 setupapi shell32 dinput8)

set(header_dir ${CMAKE_BINARY_DIR}/header-only)
file(MAKE_DIRECTORY ${header_dir})
file(CREATE_LINK ${TESSERA_JSON_INCLUDE}/nlohmann ${header_dir}/nlohmann SYMBOLIC)
file(CREATE_LINK ${TESSERA_JSON_INCLUDE}/CLI ${header_dir}/CLI SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${header_dir})
add_library(CLI11::CLI11 INTERFACE IMPORTED)
target_include_directories(CLI11::CLI11 INTERFACE ${header_dir})

# No fontconfig and no system font folder the game can count on: IPAGothic ships beside the programs.
set(TESSERA_WINDOWS_FONT "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf" CACHE FILEPATH "the bundled font")
set(TESSERA_WINDOWS_FONT_LICENCE "/usr/share/doc/fonts-ipafont-gothic/copyright" CACHE FILEPATH "its licence text")

# The unit tests that need no window, no child process and no Linux-only call.
set(TESSERA_WINDOWS_TEST_DIRS characters combat core datafiles menus platform shell sim stages)
set(TESSERA_WINDOWS_TEST_SKIP "/(menu_flow_e2e|replay_window|replay_recorder|sdl_window_[a-z_]+|sdl_controller|sim_run|rendered_play_memory|combat_e2e|crossing_e2e|walk_scroll_e2e|stages_e2e|data_check|file_bounds|hostile_files)_test\\.cpp$")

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
