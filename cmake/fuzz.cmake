# libFuzzer targets, one per reader (clang only). The fuzz preset compiles every library with
# -fsanitize=fuzzer-no-link, so the readers and the game code behind them carry coverage;
# only the fuzz binaries link libFuzzer itself. (Emscripten's compiler is a Clang too, but
# libFuzzer runs on the build machine only.)
file(GLOB FUZZ_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/fuzz/*_fuzz.cpp)
if(FUZZ_SOURCES AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang" AND NOT CMAKE_CROSSCOMPILING)
  foreach(src ${FUZZ_SOURCES})
    get_filename_component(name ${src} NAME_WE)
    string(REGEX REPLACE "_fuzz$" "" reader ${name})
    add_executable(fuzz_${reader} ${src})
    target_compile_options(fuzz_${reader} PRIVATE -fsanitize=fuzzer)
    target_link_options(fuzz_${reader} PRIVATE -fsanitize=fuzzer)
    target_link_libraries(fuzz_${reader} PRIVATE tessera_recording tessera_simlib)
    target_compile_definitions(fuzz_${reader} PRIVATE TESSERA_FUZZ_DATA="${CMAKE_BINARY_DIR}/data")
    add_dependencies(fuzz_${reader} tessera_data)
  endforeach()
endif()
