# The web page: the game's program compiled with Emscripten into tessera.js + tessera.wasm, its
# data folder and font packed into tessera.data, beside the hand-written page (web/): its font
# cut to the characters the game can show, the page files (index.html, the app manifest, the
# icons, the service worker), and a .br and a .gz beside each large file for a server that sends
# them compressed. Included by CMakeLists.txt in a browser build (the `web` preset); the page is
# finished after each link by this same file run as a script (cmake -P, the second half below).

if(NOT CMAKE_SCRIPT_MODE_FILE)
  set(TESSERA_WEB_OUT "${CMAKE_BINARY_DIR}/page" CACHE PATH "where the page goes")
  set(TESSERA_WEB_FONT "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf" CACHE FILEPATH "the bundled font")
  set(TESSERA_WEB_FONT_LICENCE "/usr/share/doc/fonts-ipafont-gothic/copyright" CACHE FILEPATH "its licence text")
  set(TESSERA_WEB_FONT_SUBSET ON CACHE BOOL "pack the font cut to the characters the page can show (off: the whole font file)")
  set(TESSERA_WEB_PYTHON "/usr/bin/python3" CACHE FILEPATH "Python 3 with fontTools (Debian's python3-fonttools)")
  set(root ${CMAKE_SOURCE_DIR})

  set_target_properties(tessera PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${TESSERA_WEB_OUT})
  # The page's memory copies serve every caller, the libraries built from Debian's sources
  # included, so they are part of the program itself rather than of a library it might not
  # take them from.
  target_sources(tessera PRIVATE ${root}/src/platform/web/page_memory.cpp)
  set(page_js ${root}/web/pre.js)
  file(GLOB_RECURSE data_files CONFIGURE_DEPENDS ${root}/data/*)
  set_property(TARGET tessera APPEND PROPERTY LINK_DEPENDS ${page_js} ${data_files})
  target_link_options(tessera PRIVATE
    -sALLOW_MEMORY_GROWTH=1
    -sEXPORTED_FUNCTIONS=_main,_tessera_picture,_tessera_state,_tessera_save_replay,_tessera_save_picture,_tessera_ghost,_tessera_ghost_state,_tessera_run_tools,_tessera_keys
    -sEXPORTED_RUNTIME_METHODS=FS,HEAPU8,UTF8ToString
    -sENVIRONMENT=web
    "SHELL:--pre-js ${page_js}"
    "SHELL:--preload-file ${root}/data@/data")

  set(page_fonts ${CMAKE_BINARY_DIR}/page-fonts)
  if(TESSERA_WEB_FONT_SUBSET)
    # The cut keeps every character the packed data's text files and the game's strings use, so
    # it is made again when one of them changes.
    file(GLOB_RECURSE font_texts CONFIGURE_DEPENDS ${root}/data/*.dat ${root}/data/*.txt ${root}/data/*.ini
      ${root}/src/*.cpp ${root}/src/*.h)
    # A derived font needs a name of its own under its licence; the note beside it says how it was made.
    set(TESSERA_PAGE_FONT ${page_fonts}/tessera-gothic.ttf)
    add_custom_command(OUTPUT ${TESSERA_PAGE_FONT} ${page_fonts}/tessera-gothic-README.txt
      COMMAND ${CMAKE_COMMAND} -E make_directory ${page_fonts}
      COMMAND ${TESSERA_WEB_PYTHON} ${root}/scripts/web/subset-font.py ${TESSERA_WEB_FONT}
              ${TESSERA_PAGE_FONT} ${page_fonts}/tessera-gothic-README.txt
              --data ${root}/data --strings ${root}/src
      DEPENDS ${TESSERA_WEB_FONT} ${root}/scripts/web/subset-font.py ${font_texts}
      COMMENT "Cutting the page's font to the characters the page can show")
    set(page_font_note ${page_fonts}/tessera-gothic-README.txt)
  else()
    set(TESSERA_PAGE_FONT ${TESSERA_WEB_FONT})
    set(page_font_note "")
  endif()
  add_custom_target(page_font DEPENDS ${TESSERA_PAGE_FONT})
  add_dependencies(tessera page_font)
  set_property(TARGET tessera APPEND PROPERTY LINK_DEPENDS ${TESSERA_PAGE_FONT})
  # The face opens the font at this path (src/platform/sdl/sdl_font_lookup_web.cpp).
  target_link_options(tessera PRIVATE "SHELL:--preload-file ${TESSERA_PAGE_FONT}@/fonts/page-font.ttf")

  # The stage editor's checker: the data checker of tessera-sim (src/check) as a module of its own
  # (tessera-check.js + .wasm), which the editor starts once and asks about its folder after
  # every change (src/check/web/check_page.cpp).
  add_executable(tessera-check ${root}/src/check/web/check_page.cpp)
  target_link_libraries(tessera-check PRIVATE tessera_check)
  set_target_properties(tessera-check PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${TESSERA_WEB_OUT})
  target_link_options(tessera-check PRIVATE
    -sALLOW_MEMORY_GROWTH=1 -sMODULARIZE=1 -sEXPORT_NAME=TesseraCheck -sINVOKE_RUN=0
    -sEXPORTED_FUNCTIONS=_main,_tessera_check,_tessera_legacy_to_utf8,_malloc,_free
    -sEXPORTED_RUNTIME_METHODS=FS,HEAPU8,UTF8ToString,stringToUTF8,lengthBytesUTF8
    -sENVIRONMENT=web)
  add_dependencies(tessera tessera-check)

  file(GLOB editor_sources CONFIGURE_DEPENDS ${root}/web/editor*)
  set(page_sources ${root}/web/index.html ${root}/web/page_pack.js ${root}/web/sw.js ${root}/web/manifest.webmanifest ${editor_sources})
  set_property(TARGET tessera APPEND PROPERTY LINK_DEPENDS ${page_sources})
  add_custom_command(TARGET tessera POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DROOT=${root} -DOUT=${TESSERA_WEB_OUT} -DFONT_LICENCE=${TESSERA_WEB_FONT_LICENCE}
            -DFONT_NOTE=${page_font_note} -P ${root}/cmake/web_page.cmake
    COMMENT "Finishing the page in ${TESSERA_WEB_OUT}")
  return()
endif()

# --- cmake -P: the page files beside the freshly linked game ---
file(COPY ${ROOT}/web/index.html ${ROOT}/web/page_pack.js ${ROOT}/web/manifest.webmanifest DESTINATION ${OUT})
# The stage editor: its page, script and style, its zip writer (web/test's fflate, vendored),
# and the shipped data as plain files with their list (data/files.txt), which it opens, draws
# and compares its edits with.
file(GLOB editor_files RELATIVE ${ROOT}/web ${ROOT}/web/editor*)
foreach(f ${editor_files})
  configure_file(${ROOT}/web/${f} ${OUT}/${f} COPYONLY)
endforeach()
configure_file(${ROOT}/web/test/node_modules/fflate/umd/index.js ${OUT}/fflate.js COPYONLY)
file(REMOVE_RECURSE ${OUT}/data)
file(COPY ${ROOT}/data DESTINATION ${OUT})
file(GLOB_RECURSE shipped_files RELATIVE ${OUT} LIST_DIRECTORIES false ${OUT}/data/*)
list(SORT shipped_files)
list(JOIN shipped_files "\n" shipped_list)
file(WRITE ${OUT}/data/files.txt "${shipped_list}\n")
file(MAKE_DIRECTORY ${OUT}/icons ${OUT}/fonts)
set(icon_files "")
foreach(size 32 48 64 128 256)
  configure_file(${ROOT}/desktop/icons/hicolor/${size}x${size}/apps/tessera.png ${OUT}/icons/tessera-${size}.png COPYONLY)
  list(APPEND icon_files icons/tessera-${size}.png)
endforeach()
configure_file(${FONT_LICENCE} ${OUT}/fonts/IPA-Font-License.txt COPYONLY)
file(REMOVE ${OUT}/fonts/IPAGothic-licence.txt ${OUT}/fonts/tessera-gothic-README.txt)
if(FONT_NOTE)
  configure_file(${FONT_NOTE} ${OUT}/fonts/tessera-gothic-README.txt COPYONLY)
endif()

# The service worker keeps these for offline play, in a cache named after their contents: a new
# build is a new cache, and the old one goes once the new worker takes over.
set(PAGE_FILES index.html page_pack.js manifest.webmanifest tessera.js tessera.wasm tessera.data ${icon_files})
set(EDITOR_FILES ${editor_files} fflate.js tessera-check.js tessera-check.wasm data/files.txt ${shipped_files})
set(digests "")
foreach(f ${PAGE_FILES} ${EDITOR_FILES})
  file(SHA256 ${OUT}/${f} digest)
  string(APPEND digests "${f} ${digest}\n")
endforeach()
string(SHA256 build_hash "${digests}")
string(SUBSTRING ${build_hash} 0 16 PAGE_BUILD)
list(JOIN PAGE_FILES "', '" joined)
set(PAGE_FILE_LIST "'${joined}'")
list(JOIN EDITOR_FILES "', '" joined)
set(EDITOR_FILE_LIST "'${joined}'")
configure_file(${ROOT}/web/sw.js ${OUT}/sw.js @ONLY)

# Compressed copies of every file a server would otherwise send large.
file(GLOB page_files LIST_DIRECTORIES false ${OUT}/*.html ${OUT}/*.js ${OUT}/*.wasm ${OUT}/*.data ${OUT}/*.webmanifest)
foreach(f ${page_files})
  file(SIZE ${f} size)
  if(size LESS 1024)
    file(REMOVE ${f}.br ${f}.gz)
    continue()
  endif()
  if(EXISTS ${f}.br AND EXISTS ${f}.gz AND NOT ${f} IS_NEWER_THAN ${f}.br AND NOT ${f} IS_NEWER_THAN ${f}.gz)
    continue()
  endif()
  execute_process(COMMAND brotli --force --quality=11 --output=${f}.br ${f} RESULT_VARIABLE brotli_failed)
  execute_process(COMMAND gzip -9 --no-name --keep --force ${f} RESULT_VARIABLE gzip_failed)
  if(brotli_failed OR gzip_failed)
    message(FATAL_ERROR "cannot compress ${f} (brotli and gzip are Debian's brotli and gzip)")
  endif()
endforeach()
