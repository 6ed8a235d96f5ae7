# The Windows program: one tessovar.exe that needs nothing of a bare Windows but its own DLLs. What
# it carries inside (Qt's translations, the window's fonts) is added to tessovar_desktop in
# desktop/CMakeLists.txt.

enable_language(RC)

# The icon at every size rendered in data/icons/ (by the build machine's Python, found in
# desktop/CMakeLists.txt), and the file's details (version resource).
set(TESSOVAR_ICO ${CMAKE_CURRENT_BINARY_DIR}/tessovar.ico)
foreach(size 16 24 32 48 64 128 256)
  list(APPEND icon_images ${CMAKE_SOURCE_DIR}/data/icons/tessovar-${size}.png)
endforeach()
add_custom_command(OUTPUT ${TESSOVAR_ICO}
  COMMAND ${TESSOVAR_PYTHON} ${CMAKE_CURRENT_LIST_DIR}/make-ico.py ${TESSOVAR_ICO} ${icon_images}
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/make-ico.py ${icon_images})
configure_file(${CMAKE_CURRENT_LIST_DIR}/tessovar.rc.in ${CMAKE_CURRENT_BINARY_DIR}/tessovar.rc @ONLY)
set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/tessovar.rc PROPERTIES OBJECT_DEPENDS ${TESSOVAR_ICO})
target_sources(tessovar PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/tessovar.rc)
