# The game on a desktop: where the programs find their data once installed, the window's
# built-in icon, the install rules (GNUInstallDirs: programs, data, desktop entry, icons,
# AppStream metainfo, manual pages, docs) and the Debian package CPack makes (`cpack -G DEB`).
include(GNUInstallDirs)

# No domain of its own yet: the id and home page sit under example.org until the game has one.
set(TESSERA_APP_ID "org.example.tessera")
set(TESSERA_RELEASE_DATE "2026-12-31")
set(TESSERA_RELEASE_DATE_RFC2822 "Thu, 31 Dec 2026 12:00:00 +0000")
set(TESSERA_HOMEPAGE "https://tessera.example.org" CACHE STRING "The game's home page (metainfo, package)")
set(TESSERA_MAINTAINER "Tessera developers <tessera@example.org>" CACHE STRING "The Debian package's maintainer")
# Debian's games layout: the programs in games/, beside bin/; the data in share/tessera.
set(TESSERA_INSTALL_GAMESDIR "games" CACHE STRING "Where the programs are installed, under the prefix")
set(TESSERA_INSTALLED_DATA_DIR "${CMAKE_INSTALL_FULL_DATADIR}/tessera")
if(WIN32)
  # On Windows the data folder is beside the programs, wherever they were unpacked or installed.
  set(TESSERA_INSTALLED_DATA_DIR "")
elseif(EMSCRIPTEN)
  # The page's packed data folder (cmake/web_page.cmake) is the one place the face looks.
  set(TESSERA_INSTALLED_DATA_DIR "/data")
endif()
set(TESSERA_INSTALLED_GAME "${CMAKE_INSTALL_PREFIX}/${TESSERA_INSTALL_GAMESDIR}/tessera")
set(desktop_src ${CMAKE_SOURCE_DIR}/desktop)
set(desktop_out ${CMAKE_BINARY_DIR}/desktop)

# The last place the programs look for their data, after data/ and ../share/tessera beside them.
target_compile_definitions(tessera_sdl PRIVATE TESSERA_INSTALLED_DATA_DIR="${TESSERA_INSTALLED_DATA_DIR}")
target_compile_definitions(tessera-sim PRIVATE TESSERA_VERSION="${PROJECT_VERSION}")
target_compile_definitions(tessera PRIVATE TESSERA_VERSION="${TESSERA_VERSION_NAME}"
  TESSERA_INSTALLED_DATA_DIR="${TESSERA_INSTALLED_DATA_DIR}")
target_link_libraries(tessera PRIVATE CLI11::CLI11)

# The window's icon is the 64 px desktop icon, built into the program.
set(window_icon ${desktop_src}/icons/hicolor/64x64/apps/tessera.png)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/generated/window_icon_png.cpp
  COMMAND ${CMAKE_COMMAND} -DIN=${window_icon} -DOUT=${CMAKE_BINARY_DIR}/generated/window_icon_png.cpp
          -DSYMBOL=WindowIconPng -P ${CMAKE_SOURCE_DIR}/cmake/embed_bytes.cmake
  DEPENDS ${window_icon} ${CMAKE_SOURCE_DIR}/cmake/embed_bytes.cmake
  COMMENT "Building the window icon into the program")
target_sources(tessera_sdl PRIVATE ${CMAKE_BINARY_DIR}/generated/window_icon_png.cpp)

# The rest is the desktop install and the Debian package, which a browser build has no use for.
if(EMSCRIPTEN)
  return()
endif()
# Windows has its resources, its folder for the zip and its installer instead.
if(WIN32)
  include(${CMAKE_SOURCE_DIR}/cmake/windows_package.cmake)
  return()
endif()

# The metainfo lists the README's screenshots with their captions.
set(TESSERA_SCREENSHOTS
  "title.png|The title menu"
  "magic_screen.png|Choosing three magics before the game"
  "stage1_start.png|Stage 1: the start ledge above the first valley"
  "stage1_fight.png|A sword stroke against a guard"
  "boss.png|The warden's hall at the bottom of stage 1, with the exit door behind the warden"
  "stage2.png|Stage 2 just after the door: the summit with its ice letters")
set(TESSERA_METAINFO_SCREENSHOTS "")
set(screenshot_type " type=\"default\"")
foreach(entry ${TESSERA_SCREENSHOTS})
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 picture)
  list(GET parts 1 caption)
  string(APPEND TESSERA_METAINFO_SCREENSHOTS
    "    <screenshot${screenshot_type}>\n"
    "      <caption>${caption}</caption>\n"
    "      <image type=\"source\" width=\"640\" height=\"480\">${TESSERA_HOMEPAGE}/docs/${picture}</image>\n"
    "    </screenshot>\n")
  set(screenshot_type "")
endforeach()
# The menu entry starts the game by its full path: a desktop session's PATH may lack games/.
configure_file(${desktop_src}/tessera.desktop.in ${desktop_out}/tessera.desktop @ONLY)
configure_file(${desktop_src}/tessera.metainfo.xml.in ${desktop_out}/${TESSERA_APP_ID}.metainfo.xml @ONLY)

# Manual pages and the Debian changelog, compressed the way Debian ships them (no time stamp).
find_program(GZIP_PROGRAM gzip REQUIRED)
set(compressed_docs "")
foreach(page tessera.6 tessera-sim.6)
  configure_file(${desktop_src}/man/${page} ${desktop_out}/${page} @ONLY)
  list(APPEND compressed_docs ${desktop_out}/${page})
endforeach()
configure_file(${desktop_src}/changelog.in ${desktop_out}/changelog @ONLY)
list(APPEND compressed_docs ${desktop_out}/changelog)
set(compressed_outputs "")
foreach(doc ${compressed_docs})
  add_custom_command(OUTPUT ${doc}.gz
    COMMAND ${GZIP_PROGRAM} -9nkf ${doc}
    DEPENDS ${doc}
    COMMENT "Compressing ${doc}")
  list(APPEND compressed_outputs ${doc}.gz)
endforeach()
add_custom_target(tessera_desktop_docs ALL DEPENDS ${compressed_outputs})

# The install rules. Directories get the usual 755 whatever the umask.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
install(TARGETS tessera tessera-sim RUNTIME DESTINATION ${TESSERA_INSTALL_GAMESDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/tessera)
install(FILES ${desktop_out}/tessera.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(DIRECTORY ${desktop_src}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${desktop_out}/${TESSERA_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${desktop_out}/tessera.6.gz ${desktop_out}/tessera-sim.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/LICENSE ${desktop_src}/copyright
              ${desktop_out}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tessera)
# The data files' reference, for anyone editing the installed data.
install(FILES ${CMAKE_SOURCE_DIR}/docs/data-format.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tessera)

# The Debian package: `cpack --preset deb` after building the `package` preset.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tessera)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${TESSERA_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "side-scrolling action game with swords and magic")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TESSERA_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${TESSERA_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Tessera is a small 2D side-scrolling action game. You play one character on
a tiled stage that scrolls with you: walk, jump, crouch, attack, throw a
weapon and cast three kinds of magic. Guards patrol the stage and a warden
holds its bottom. It plays with the keyboard or a game controller.
.
The package also holds tessera-sim, which runs the game without a window,
fed by an input script, for tests and for editing the data files.")
include(CPack)

# The installed tree, checked in ./check: the tests install into a temporary DESTDIR.
foreach(suite desktop)
  if(TARGET test_${suite})
    target_compile_definitions(test_${suite} PRIVATE TESSERA_CMAKE="${CMAKE_COMMAND}"
      TESSERA_GAME="$<TARGET_FILE:tessera>" TESSERA_VERSION="${PROJECT_VERSION}" TESSERA_APP_ID="${TESSERA_APP_ID}"
      TESSERA_INSTALL_PREFIX="${CMAKE_INSTALL_PREFIX}"
      TESSERA_INSTALL_GAMESDIR="${TESSERA_INSTALL_GAMESDIR}")
    target_link_libraries(test_${suite} PRIVATE tessera_sdl)
    add_dependencies(test_${suite} tessera tessera_desktop_docs)
  endif()
endforeach()
if(TESSERA_TESTS)
  add_test(NAME desktop.InstalledWindowHasTheEntrysClassAndTheIcon
    COMMAND ${CMAKE_SOURCE_DIR}/tests/desktop/x11_window_test.sh ${CMAKE_COMMAND} ${CMAKE_BINARY_DIR}
            ${CMAKE_INSTALL_PREFIX} ${TESSERA_INSTALL_GAMESDIR})
  # The window on Xvfb: how it presents and what that costs, the keys layer, a replay unfocused,
  # a pack, the runner's tools.
  foreach(mode light keys replay pack tools)
    add_test(NAME desktop.WindowOnXvfb.${mode}
      COMMAND ${CMAKE_SOURCE_DIR}/tests/desktop/window_xvfb_test.sh ${mode} ${CMAKE_BINARY_DIR}
              $<BOOL:${TESSERA_SANITIZE}>)
  endforeach()
endif()
