# What "cmake --install" puts beside the program: the desktop entry, the icon in the hicolor
# theme (scalable and at each rendered size), the AppStream metadata, the manual page, and the
# copyright and changelog that a Debian package carries in its documentation folder.
set(TESSOVAR_APP_ID org.tessovar.Tessovar)

install(FILES data/${TESSOVAR_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES data/${TESSOVAR_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

set(hicolor ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES data/icons/tessovar.svg DESTINATION ${hicolor}/scalable/apps
        RENAME ${TESSOVAR_APP_ID}.svg)
foreach(size IN ITEMS 16 24 32 48 64 128 256)
  install(FILES data/icons/tessovar-${size}.png DESTINATION ${hicolor}/${size}x${size}/apps
          RENAME ${TESSOVAR_APP_ID}.png)
endforeach()

# Debian wants the manual page and the changelog compressed, without a time stamp in the
# gzip header.
function(tessovar_gzip source output)
  execute_process(COMMAND gzip -9 -n -c ${CMAKE_CURRENT_SOURCE_DIR}/${source}
                  OUTPUT_FILE ${output} COMMAND_ERROR_IS_FATAL ANY)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
endfunction()

tessovar_gzip(data/tessovar.1 ${CMAKE_CURRENT_BINARY_DIR}/tessovar.1.gz)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/tessovar.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

tessovar_gzip(packaging/changelog ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
install(FILES packaging/copyright ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
