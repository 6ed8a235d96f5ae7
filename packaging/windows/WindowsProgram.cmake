# The Windows program: one tessovar.exe that needs nothing of a bare Windows but its own DLLs, and
# takes those from System32 only. What it carries inside (Qt's translations, the window's fonts) is
# added to tessovar_desktop in desktop/CMakeLists.txt.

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

# The DLLs the program imports taken from System32 only, never from its own folder (a Downloads
# folder, where anyone's version.dll may lie): the load configuration's DependentLoadFlags
# (LoadConfiguration.cpp). Where link.exe and LLD point the PE's directory at _load_config_used,
# GNU ld of binutils 2.40 (Debian 12) leaves it empty, so it is pointed at the structure's own
# section once the program is linked (set-load-config.py). Nothing refers to the structure: the
# linker, which drops what nothing refers to (--gc-sections, from Qt), is told to keep it.
target_sources(tessovar PRIVATE ${CMAKE_CURRENT_LIST_DIR}/LoadConfiguration.cpp)
target_link_options(tessovar PRIVATE -Wl,--require-defined=_load_config_used)
add_custom_command(TARGET tessovar POST_BUILD
  COMMAND ${TESSOVAR_PYTHON} ${CMAKE_CURRENT_LIST_DIR}/set-load-config.py $<TARGET_FILE:tessovar>
  VERBATIM)
