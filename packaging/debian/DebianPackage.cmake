# The Debian package made by CPack ("make package"): the installed files under /usr, with the
# dependencies on the shared libraries that dpkg-shlibdeps reads off the binary.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tessovar)
set(CPACK_PACKAGE_VENDOR "The Tessovar developers")
set(CPACK_PACKAGE_CONTACT "The Tessovar developers <developers@tessovar.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "reference and delay-routine writer for 8051 programmers")
set(CPACK_PACKAGE_DESCRIPTION "\
Tessovar is a small reference for programmers of the 8051 (MCS-51) family
of microcontrollers, with a Chinese user interface. It looks up assembly
instruction forms (what each does, its length in bytes and its time in
machine cycles), C51 keywords and the special-function registers of the
AT89C51, and writes the A51 source, C prototype and C call of busy-wait
delay routines of a given length.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window sets its Latin text in DejaVu Sans and its Chinese in AR PL UMing, fonts that no
# library brings along, and shows Qt's own texts (the edit menus) in Qt's Chinese translation.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-arphic-uming, qt6-translations-l10n")

# Compressed manual pages, the copyright file and the changelog, added to the staged files.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/DebianFiles.cmake)
set(CPACK_TESSOVAR_PACKAGING_DIR ${CMAKE_CURRENT_LIST_DIR})
set(CPACK_TESSOVAR_MANDIR ${CMAKE_INSTALL_MANDIR})
set(CPACK_TESSOVAR_DOCDIR ${CMAKE_INSTALL_DOCDIR})

include(CPack)
