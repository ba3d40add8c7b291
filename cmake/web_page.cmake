# The web page around the game's tessera.js: its font cut to the characters the game can show,
# the page files (index.html, the app manifest, the icons, the service worker), and a .br and a
# .gz beside each large file for a server that sends them compressed. Included by
# web/CMakeLists.txt (needs ROOT, TESSERA_WEB_OUT and the target `tessera`); the page is finished
# after each link by this same file run as a script (cmake -P, the second half below).

if(NOT CMAKE_SCRIPT_MODE_FILE)
  set(TESSERA_WEB_FONT_SUBSET ON CACHE BOOL "pack the font cut to the characters the page can show (off: the whole font file)")
  set(TESSERA_WEB_PYTHON "/usr/bin/python3" CACHE FILEPATH "Python 3 with fontTools (Debian's python3-fonttools)")
  set(page_fonts ${CMAKE_BINARY_DIR}/page-fonts)
  if(TESSERA_WEB_FONT_SUBSET)
    # The cut keeps every character the packed data's text files and the game's strings use, so
    # it is made again when one of them changes.
    file(GLOB_RECURSE font_texts CONFIGURE_DEPENDS ${ROOT}/data/*.dat ${ROOT}/data/*.txt ${ROOT}/data/*.ini
      ${ROOT}/src/*.cpp ${ROOT}/src/*.h)
    # A derived font needs a name of its own under its licence; the note beside it says how it was made.
    set(TESSERA_PAGE_FONT ${page_fonts}/tessera-gothic.ttf)
    add_custom_command(OUTPUT ${TESSERA_PAGE_FONT} ${page_fonts}/tessera-gothic-README.txt
      COMMAND ${CMAKE_COMMAND} -E make_directory ${page_fonts}
      COMMAND ${TESSERA_WEB_PYTHON} ${ROOT}/scripts/web/subset-font.py ${TESSERA_WEB_FONT}
              ${TESSERA_PAGE_FONT} ${page_fonts}/tessera-gothic-README.txt
              --data ${ROOT}/data --strings ${ROOT}/src
      DEPENDS ${TESSERA_WEB_FONT} ${ROOT}/scripts/web/subset-font.py ${font_texts}
      COMMENT "Cutting the page's font to the characters the page can show")
    set(page_font_note ${page_fonts}/tessera-gothic-README.txt)
  else()
    set(TESSERA_PAGE_FONT ${TESSERA_WEB_FONT})
    set(page_font_note "")
  endif()
  add_custom_target(page_font DEPENDS ${TESSERA_PAGE_FONT})
  add_dependencies(tessera page_font)
  set_property(TARGET tessera APPEND PROPERTY LINK_DEPENDS ${TESSERA_PAGE_FONT})
  # The face opens the font at this path (src/platform/web/web_font_lookup.cpp).
  target_link_options(tessera PRIVATE "SHELL:--preload-file ${TESSERA_PAGE_FONT}@/fonts/page-font.ttf")

  set(page_sources ${ROOT}/web/index.html ${ROOT}/web/sw.js ${ROOT}/web/manifest.webmanifest)
  set_property(TARGET tessera APPEND PROPERTY LINK_DEPENDS ${page_sources})
  add_custom_command(TARGET tessera POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DROOT=${ROOT} -DOUT=${TESSERA_WEB_OUT} -DFONT_LICENCE=${TESSERA_WEB_FONT_LICENCE}
            -DFONT_NOTE=${page_font_note} -P ${ROOT}/cmake/web_page.cmake
    COMMENT "Finishing the page in ${TESSERA_WEB_OUT}")
  return()
endif()

# --- cmake -P: the page files beside the freshly linked game ---
file(COPY ${ROOT}/web/index.html ${ROOT}/web/manifest.webmanifest DESTINATION ${OUT})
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
set(PAGE_FILES index.html manifest.webmanifest tessera.js tessera.wasm tessera.data ${icon_files})
set(digests "")
foreach(f ${PAGE_FILES})
  file(SHA256 ${OUT}/${f} digest)
  string(APPEND digests "${f} ${digest}\n")
endforeach()
string(SHA256 build_hash "${digests}")
string(SUBSTRING ${build_hash} 0 16 PAGE_BUILD)
list(JOIN PAGE_FILES "', '" joined)
set(PAGE_FILE_LIST "'${joined}'")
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
