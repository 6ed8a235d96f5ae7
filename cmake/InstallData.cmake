# What "cmake --install" puts beside the program: the desktop entry, the icon in the hicolor
# theme (scalable and at each rendered size), the AppStream metadata and the manual page in
# English and in Chinese, where GNUInstallDirs says. What a distribution's own package adds
# (compressing, its copyright file, its changelog) is left to its packaging, here to
# packaging/debian/DebianPackage.cmake.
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

install(FILES data/tessovar.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES data/tessovar.zh_CN.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/zh_CN/man1 RENAME tessovar.1)
