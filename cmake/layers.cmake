# The game's layers, each a library that links only what lies below it:
#   platform (+ the sdl and recording faces) <- core <- rules <- menus <- view <- shell <- the programs
# with the rules made of stages <- characters <- datafiles <- combat.
# Every layer compiles against its own include root under build/include/<layer>/, made of links
# to the folders it owns, plus the roots of the layers it links; `src` itself is on no include
# path, so an include that runs upward names a header the compiler cannot find.

set(TESSERA_INCLUDE_ROOTS ${CMAKE_BINARY_DIR}/include)

# tessera_layer_root(<layer> <path>...): links src/<path> (a folder or a header) into the
# layer's root under the same relative path.
function(tessera_layer_root layer)
  foreach(path ${ARGN})
    set(link ${TESSERA_INCLUDE_ROOTS}/${layer}/${path})
    get_filename_component(parent ${link} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${path} ${link} SYMBOLIC)
  endforeach()
endfunction()

# tessera_layer(<target> <layer> FOLDERS <folder>... | SOURCES <glob>... [EXCLUDE <regex>]
#               [LINKS <target>...]): the layer's library, of the game folders' sources
# (cmake/game_sources.cmake) or of the files the globs under src/ find, with its root as its
# public include path and the layers below as its only links.
function(tessera_layer target layer)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "EXCLUDE" "FOLDERS;SOURCES;LINKS")
  set(sources "")
  foreach(folder ${arg_FOLDERS})
    list(APPEND sources ${TESSERA_SOURCES_${folder}})
  endforeach()
  if(arg_SOURCES)
    list(TRANSFORM arg_SOURCES PREPEND ${CMAKE_SOURCE_DIR}/src/)
    file(GLOB globbed CONFIGURE_DEPENDS ${arg_SOURCES})
    list(APPEND sources ${globbed})
  endif()
  if(arg_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${arg_EXCLUDE}")
  endif()
  tessera_system_sources(sources)
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${TESSERA_INCLUDE_ROOTS}/${layer})
  target_link_libraries(${target} PUBLIC ${arg_LINKS})
endfunction()

# The platform: the game's door to the machine. Only its two headers are in its root; each face
# is a library of its own with its own root.
file(GLOB platform_headers RELATIVE ${CMAKE_SOURCE_DIR}/src CONFIGURE_DEPENDS src/platform/*.h)
tessera_layer_root(platform ${platform_headers})
tessera_layer(tessera_platform platform FOLDERS platform)
target_link_libraries(tessera_platform PRIVATE tessera_zip_libraries)

# core: the state record's shared types, pad bits and latching, saturating arithmetic, the
# random source and the data files' value rules.
tessera_layer_root(core core)
tessera_layer(tessera_core core FOLDERS core LINKS tessera_platform)

# The faces report pad words in the game's bits (core/pad_bits.h); they see no other game code.
tessera_layer_root(recording platform/recording)
tessera_layer(tessera_recording recording SOURCES platform/recording/*.cpp LINKS tessera_platform tessera_core)
# In the browser the SDL face is the page's face: its system files are the browser's (the canvas,
# sdl_canvas_web.cpp, and the bundled font's lookup in place of fontconfig's). (The page's memory
# copies are linked into the program itself: cmake/web_page.cmake.)
tessera_layer_root(sdl platform/sdl)
# The picture's row copies with 32-byte vectors (sprite_blit_avx2.cpp) are built for x86-64
# alone, with AVX2 for that file only; the face takes them where the processor has them.
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$" AND NOT EMSCRIPTEN)
  set(TESSERA_AVX2_BLITS ON)
  set(sdl_face_exclude "")
else()
  set(TESSERA_AVX2_BLITS OFF)
  set(sdl_face_exclude "/sprite_blit_avx2\\.cpp$")
endif()
tessera_layer(tessera_sdl sdl SOURCES platform/sdl/*.cpp EXCLUDE "${sdl_face_exclude}"
  LINKS tessera_platform tessera_core)
if(TESSERA_AVX2_BLITS)
  set_source_files_properties(${CMAKE_SOURCE_DIR}/src/platform/sdl/sprite_blit_avx2.cpp PROPERTIES COMPILE_OPTIONS -mavx2)
  target_compile_definitions(tessera_sdl PRIVATE TESSERA_AVX2_BLITS=1)
endif()
target_link_libraries(tessera_sdl PUBLIC tessera_sdl_libraries)

# The page's header-only pass clock, for the page's program and the tests.
tessera_layer_root(web platform/web)
add_library(tessera_web_clock INTERFACE)
target_include_directories(tessera_web_clock INTERFACE ${TESSERA_INCLUDE_ROOTS}/web)

# rules: the stages, the characters, the data file readers and combat, one library each in that
# order, so that inside the rules too each folder sees only those below it.
tessera_layer_root(stages stages)
tessera_layer(tessera_stages stages FOLDERS stages LINKS tessera_core)
tessera_layer_root(characters characters)
tessera_layer(tessera_characters characters FOLDERS characters LINKS tessera_stages)
tessera_layer_root(datafiles datafiles)
tessera_layer(tessera_datafiles datafiles FOLDERS datafiles LINKS tessera_characters)
tessera_layer_root(combat combat)
tessera_layer(tessera_combat combat FOLDERS combat LINKS tessera_datafiles)
add_library(tessera_rules INTERFACE)
target_link_libraries(tessera_rules INTERFACE tessera_combat)

tessera_layer_root(menus menus)
tessera_layer(tessera_menus menus FOLDERS menus LINKS tessera_rules)

# view: the pictures, drawn from a world it only reads. It sees the whole record (shell/world.h,
# the one header of the shell's in its root) and the frame record the update keeps for it.
tessera_layer_root(view view shell/world.h)
tessera_layer(tessera_view view FOLDERS view LINKS tessera_menus)

# shell: start-up, the main loop, the game states, the play frame and the one state record.
tessera_layer_root(shell shell)
tessera_layer(tessera_shell shell FOLDERS shell LINKS tessera_view)

# The data checker: above the shell (it runs the game's start-up on the recording face to learn
# which files it loads) and beside the programs; the runner's --check and the editor's page use it.
# Its one system call, taking a variable out of the environment, is the runner folder's pair.
tessera_layer_root(check check sim/environment.h)
tessera_layer(tessera_check check SOURCES check/*.cpp sim/environment_*.cpp
  LINKS tessera_shell tessera_sdl tessera_recording nlohmann_json::nlohmann_json)

# The one session layer every program runs on: the pass loop, where the pad words come from (the
# live pad, an input script, a replay), the recording and the replay's checks, the ghost race
# beside the run and the pacing hooks. Above the shell and the faces, below the programs; it sees
# neither the runner's own pieces nor the checker.
tessera_layer_root(session session)
tessera_layer(tessera_session session SOURCES session/*.cpp
  LINKS tessera_shell tessera_sdl tessera_web_clock nlohmann_json::nlohmann_json CLI11::CLI11)

# The headless runner's own pieces (the dump file, --verify, --link): over the session, beside
# the window program, which links none of them.
tessera_layer_root(sim sim)
tessera_layer(tessera_simlib sim SOURCES sim/*.cpp EXCLUDE "/(sim_main|environment_[a-z]+)\\.cpp$"
  LINKS tessera_session)

# The whole game below the programs, for the tests, benchmarks and fuzz targets.
add_library(tessera_game INTERFACE)
target_link_libraries(tessera_game INTERFACE tessera_shell)

