# The Windows programs' resources (the game's icon, version information, the manifest), the font
# beside them, and the install rules of the folder the zip and the installer are made of
# (scripts/build-windows.sh: cmake --install into build/windows/dist).
enable_language(RC)

# The icon: every size of the desktop icons in one .ico.
find_program(TESSERA_MAGICK NAMES convert REQUIRED)
set(icon_sizes 16 32 48 64 128 256)
set(icon_pngs "")
foreach(size ${icon_sizes})
  list(APPEND icon_pngs ${desktop_src}/icons/hicolor/${size}x${size}/apps/tessera.png)
endforeach()
set(TESSERA_ICO ${CMAKE_BINARY_DIR}/generated/tessera.ico)
add_custom_command(OUTPUT ${TESSERA_ICO}
  COMMAND ${TESSERA_MAGICK} ${icon_pngs} ${TESSERA_ICO}
  DEPENDS ${icon_pngs}
  COMMENT "Making the game's icon for Windows")

# "0.1.0" as the four numbers Windows' version fields take.
set(TESSERA_VERSION_COMMAS "${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},${PROJECT_VERSION_PATCH},0")
set(TESSERA_VERSION_QUAD "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0")
set(TESSERA_MANIFEST ${CMAKE_BINARY_DIR}/generated/tessera.manifest)
configure_file(${CMAKE_SOURCE_DIR}/packaging/windows/tessera.manifest ${TESSERA_MANIFEST} @ONLY)
foreach(program tessera tessera-sim)
  set(TESSERA_NAME ${program})
  set(TESSERA_FILE ${program}.exe)
  if(program STREQUAL "tessera")
    set(TESSERA_DESCRIPTION "Tessera")
  else()
    set(TESSERA_DESCRIPTION "Tessera's headless runner")
  endif()
  set(rc ${CMAKE_BINARY_DIR}/generated/${program}.rc)
  configure_file(${CMAKE_SOURCE_DIR}/packaging/windows/tessera.rc.in ${rc} @ONLY)
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS "${TESSERA_ICO};${TESSERA_MANIFEST}")
  target_sources(${program} PRIVATE ${rc})
endforeach()
# The game is a windowed program: no console opens beside it.
target_link_options(tessera PRIVATE -mwindows)

# The bundled font beside the programs (the faces open fonts\ipag.ttf there), with its licence.
add_custom_target(tessera_font ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/fonts
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${TESSERA_WINDOWS_FONT} ${CMAKE_BINARY_DIR}/fonts/ipag.ttf
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${TESSERA_WINDOWS_FONT_LICENCE}
          ${CMAKE_BINARY_DIR}/fonts/IPAGothic-licence.txt
  COMMENT "Copying the bundled font beside the programs")
add_dependencies(tessera tessera_font)
add_dependencies(tessera-sim tessera_font)

# The portable folder: the programs, data\, fonts\, the readme and the licence, all side by side.
install(TARGETS tessera tessera-sim RUNTIME DESTINATION .)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION data)
install(DIRECTORY ${CMAKE_BINARY_DIR}/fonts/ DESTINATION fonts)
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
# The player's readme, with Windows' line ends as it is stored.
configure_file(${CMAKE_SOURCE_DIR}/packaging/windows/README.txt.in ${CMAKE_BINARY_DIR}/generated/README.txt @ONLY
  NEWLINE_STYLE CRLF)
install(FILES ${CMAKE_BINARY_DIR}/generated/README.txt DESTINATION .)
install(FILES ${TESSERA_ICO} DESTINATION .)
