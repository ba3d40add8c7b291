# The browser build's libraries (cmake/cross_libs.cmake: scripts/build-libs.sh web) and the
# WebAssembly instructions every file of the game is built with: the bulk memory ones the page's
# memory copies are (index.html tells a browser without them so) and the vector ones.
set(TESSERA_TARGET web)
include(${CMAKE_SOURCE_DIR}/cmake/cross_libs.cmake)
add_compile_options(-mbulk-memory -msimd128)
add_link_options(-mbulk-memory -msimd128)
