# The Windows programs' resources (icon, version information, manifest), the font beside them,
# and the folder the zip and the installer are made of (scripts/build-windows.sh).

# The bundled font beside the programs (the faces open fonts\ipag.ttf there), with its licence.
add_custom_target(tessera_font ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/fonts
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${TESSERA_WINDOWS_FONT} ${CMAKE_BINARY_DIR}/fonts/ipag.ttf
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${TESSERA_WINDOWS_FONT_LICENCE}
          ${CMAKE_BINARY_DIR}/fonts/IPAGothic-licence.txt
  COMMENT "Copying the bundled font beside the programs")
add_dependencies(tessera tessera_font)
add_dependencies(tessera-sim tessera_font)
