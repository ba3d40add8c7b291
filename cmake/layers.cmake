# The game's layers, each a library that links only what lies below it:
#   platform (+ the sdl and recording faces) <- core <- rules <- menus <- shell <- the programs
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

# tessera_layer(<target> <layer> SOURCES <glob>... [EXCLUDE <regex>] [LINKS <target>...]): the layer's library,
# with its root as its public include path and the layers below as its only links.
function(tessera_layer target layer)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "EXCLUDE" "SOURCES;LINKS")
  list(TRANSFORM arg_SOURCES PREPEND ${CMAKE_SOURCE_DIR}/src/)
  file(GLOB sources CONFIGURE_DEPENDS ${arg_SOURCES})
  if(arg_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${arg_EXCLUDE}")
  endif()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${TESSERA_INCLUDE_ROOTS}/${layer})
  target_link_libraries(${target} PUBLIC ${arg_LINKS})
endfunction()

# The platform: the game's door to the machine. Only its two headers are in its root; each face
# is a library of its own with its own root.
file(GLOB platform_headers RELATIVE ${CMAKE_SOURCE_DIR}/src CONFIGURE_DEPENDS src/platform/*.h)
tessera_layer_root(platform ${platform_headers})
tessera_layer(tessera_platform platform SOURCES platform/*.cpp)

# core: the state record's shared types, pad bits and latching, saturating arithmetic, the
# random source and the data files' value rules.
tessera_layer_root(core core)
tessera_layer(tessera_core core SOURCES core/*.cpp LINKS tessera_platform)

# The faces report pad words in the game's bits (core/pad_bits.h); they see no other game code.
tessera_layer_root(recording platform/recording)
tessera_layer(tessera_recording recording SOURCES platform/recording/*.cpp LINKS tessera_platform tessera_core)
tessera_layer_root(sdl platform/sdl)
tessera_layer(tessera_sdl sdl SOURCES platform/sdl/*.cpp LINKS tessera_platform tessera_core)
target_link_libraries(tessera_sdl PUBLIC PkgConfig::SDL2 PkgConfig::SDL2_IMAGE PkgConfig::SDL2_MIXER
  PkgConfig::SDL2_TTF PkgConfig::FONTCONFIG)

# rules: the stages, the characters, the data file readers and combat, one library each in that
# order, so that inside the rules too each folder sees only those below it.
tessera_layer_root(stages stages)
tessera_layer(tessera_stages stages SOURCES stages/*.cpp LINKS tessera_core)
tessera_layer_root(characters characters)
tessera_layer(tessera_characters characters SOURCES characters/*.cpp LINKS tessera_stages)
tessera_layer_root(datafiles datafiles)
tessera_layer(tessera_datafiles datafiles SOURCES datafiles/*.cpp LINKS tessera_characters)
tessera_layer_root(combat combat)
tessera_layer(tessera_combat combat SOURCES combat/*.cpp LINKS tessera_datafiles)
add_library(tessera_rules INTERFACE)
target_link_libraries(tessera_rules INTERFACE tessera_combat)

tessera_layer_root(menus menus)
tessera_layer(tessera_menus menus SOURCES menus/*.cpp LINKS tessera_rules)

# shell: start-up, the main loop, the game states, the play frame and the one state record.
tessera_layer_root(shell shell)
tessera_layer(tessera_shell shell SOURCES shell/*.cpp LINKS tessera_menus)

# The headless runner's pieces: above the shell, beside the window program.
tessera_layer_root(sim sim)
tessera_layer(tessera_simlib sim SOURCES sim/*.cpp EXCLUDE "/sim_main\\.cpp$"
  LINKS tessera_shell tessera_sdl nlohmann_json::nlohmann_json)

# The whole game below the programs, for the tests, benchmarks and fuzz targets.
add_library(tessera_game INTERFACE)
target_link_libraries(tessera_game INTERFACE tessera_shell)

