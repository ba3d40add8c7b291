# The libraries of a target Debian has no packages for (the browser, Windows): the SDL2 family and
# what it needs, static, from the install prefix scripts/build-libs.sh <target> prints
# (TESSERA_LIBS); nlohmann-json and CLI11 are header-only, so the build machine's Debian headers
# serve, each through a folder of its own so that no other Linux header is on the include path.
if(NOT TESSERA_LIBS OR NOT EXISTS ${TESSERA_LIBS}/lib/libSDL2.a)
  message(FATAL_ERROR "Set TESSERA_LIBS to the prefix scripts/build-libs.sh ${TESSERA_TARGET} prints")
endif()
set(TESSERA_JSON_INCLUDE "/usr/include" CACHE PATH "the folder holding nlohmann/json.hpp and CLI/CLI.hpp")

# The SDL2 headers are included as <SDL2/SDL.h> and as <SDL.h>.
set(lib ${TESSERA_LIBS}/lib)
add_library(tessera_sdl_libraries INTERFACE)
target_include_directories(tessera_sdl_libraries INTERFACE ${TESSERA_LIBS}/include ${TESSERA_LIBS}/include/SDL2)
target_link_libraries(tessera_sdl_libraries INTERFACE
  ${lib}/libSDL2_ttf.a ${lib}/libSDL2_mixer.a ${lib}/libSDL2_image.a ${lib}/libSDL2.a
  ${lib}/libharfbuzz.a ${lib}/libfreetype.a ${lib}/libpng16.a ${lib}/libjpeg.a ${lib}/libz.a)

# The pack reader's minizip (zlib's own contrib/minizip), over the same zlib.
if(NOT EXISTS ${lib}/libminizip.a)
  message(FATAL_ERROR "${lib}/libminizip.a is missing: run scripts/build-libs.sh ${TESSERA_TARGET} again")
endif()
add_library(tessera_zip_libraries INTERFACE)
target_include_directories(tessera_zip_libraries INTERFACE ${TESSERA_LIBS}/include/minizip ${TESSERA_LIBS}/include)
target_link_libraries(tessera_zip_libraries INTERFACE ${lib}/libminizip.a ${lib}/libz.a)

set(header_dir ${CMAKE_BINARY_DIR}/header-only)
file(MAKE_DIRECTORY ${header_dir})
file(CREATE_LINK ${TESSERA_JSON_INCLUDE}/nlohmann ${header_dir}/nlohmann SYMBOLIC)
file(CREATE_LINK ${TESSERA_JSON_INCLUDE}/CLI ${header_dir}/CLI SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${header_dir})
add_library(CLI11::CLI11 INTERFACE IMPORTED)
target_include_directories(CLI11::CLI11 INTERFACE ${header_dir})
