# The Windows program: one tessovar.exe that needs nothing of a bare Windows but its own DLLs.
# What a Debian system provides beside the program travels inside it: Qt's Chinese
# translations, and the window's two fonts, DejaVu Sans and AR PL UMing, which Windows lacks
# (desktop/CarriedFonts). The fonts come from the build machine's Debian packages; AR PL UMing as a
# subset, since the whole face is 21 MB.

enable_language(RC)

# The build machine's Python, where Debian installs fontTools (fonttools).
find_program(TESSOVAR_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
find_file(TESSOVAR_DEJAVU_SANS DejaVuSans.ttf PATHS /usr/share/fonts/truetype/dejavu
          NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
find_file(TESSOVAR_UMING uming.ttc PATHS /usr/share/fonts/truetype/arphic NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
set(host_translations "${QT_HOST_PATH}/share/qt6/translations")
foreach(needed TESSOVAR_PYTHON TESSOVAR_DEJAVU_SANS TESSOVAR_UMING)
  if(NOT ${needed})
    message(FATAL_ERROR "The Windows program needs ${needed} (packaging/debian/build-dependencies.txt, group windows)")
  endif()
endforeach()
if(NOT EXISTS "${host_translations}/qtbase_zh_CN.qm")
  message(FATAL_ERROR "The Windows program needs Qt's translations in ${host_translations} (qt6-translations-l10n)")
endif()

# Dated by the changelog, like the Debian package, so that two builds give the same files.
execute_process(COMMAND dpkg-parsechangelog -l ${CMAKE_SOURCE_DIR}/packaging/debian/changelog -STimestamp
                OUTPUT_VARIABLE changelog_time OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set(ENV{SOURCE_DATE_EPOCH} ${changelog_time})
string(TIMESTAMP changelog_date "%Y-%m-%d" UTC)

# Qt's own texts in Chinese (the edit menus, what screen readers hear): qt_zh_CN loads
# qtbase_zh_CN and qtmultimedia_zh_CN from the same folder, :/translations (desktop/QtTranslation),
# and fails without either.
foreach(file qt_zh_CN.qm qtbase_zh_CN.qm qtmultimedia_zh_CN.qm)
  set_source_files_properties(${host_translations}/${file} PROPERTIES QT_RESOURCE_ALIAS ${file})
  list(APPEND translations ${host_translations}/${file})
endforeach()
qt_add_resources(tessovar_desktop tessovar_translations PREFIX /translations FILES ${translations})

# Qt's paths, which it would take from its installation prefix (/qt, on the current drive),
# taken from the program's own folder instead (:/qt/etc/qt.conf): Qt reads its logging rules
# from there (qtlogging.ini), and nothing of the program's should be read from a folder that any
# user can make.
qt_add_resources(tessovar_desktop tessovar_qt_conf PREFIX /qt/etc BASE ${CMAKE_CURRENT_LIST_DIR}
                 FILES ${CMAKE_CURRENT_LIST_DIR}/qt.conf)

# The Qt linked, as its prefix records it (the Debian source and the configure options, one a
# line), kept as it is in the program (:/qt/configure-options.txt), where the package check finds
# it to compare with the Qt source published beside the zip.
get_filename_component(qt_prefix "${Qt6_DIR}/../../.." ABSOLUTE)
qt_add_resources(tessovar_desktop tessovar_qt_build PREFIX /qt OPTIONS --no-compress BASE ${qt_prefix}
                 FILES ${qt_prefix}/configure-options.txt)

# The fonts, as :/fonts/DejaVuSans.ttf and :/fonts/uming-subset.ttf: the characters of GB 2312
# and every character of the program's own texts, read from its sources.
file(GLOB text_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/reference/*.cpp ${CMAKE_SOURCE_DIR}/lookup/*.cpp
     ${CMAKE_SOURCE_DIR}/delay/*.cpp ${CMAKE_SOURCE_DIR}/ui/*.cpp ${CMAKE_SOURCE_DIR}/desktop/*.cpp ${CMAKE_SOURCE_DIR}/textbox/*.cpp)
set(uming_subset ${CMAKE_CURRENT_BINARY_DIR}/uming-subset.ttf)
add_custom_command(OUTPUT ${uming_subset}
  COMMAND ${TESSOVAR_PYTHON} ${CMAKE_CURRENT_LIST_DIR}/subset-fonts.py ${TESSOVAR_UMING} ${uming_subset}
          ${changelog_date} ${text_sources}
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/subset-fonts.py ${text_sources}
  COMMENT "Subsetting AR PL UMing for the Windows program")
set_source_files_properties(${TESSOVAR_DEJAVU_SANS} PROPERTIES QT_RESOURCE_ALIAS DejaVuSans.ttf)
set_source_files_properties(${uming_subset} PROPERTIES QT_RESOURCE_ALIAS uming-subset.ttf)
qt_add_resources(tessovar_desktop tessovar_fonts PREFIX /fonts OPTIONS --no-compress
                 FILES ${TESSOVAR_DEJAVU_SANS} ${uming_subset})

# The icon at every size rendered in data/icons/, and the file's details (version resource).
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
target_sources(tessovar_desktop PRIVATE ${CMAKE_SOURCE_DIR}/desktop/CarriedFonts.cpp)
