# Run by CPack on the files staged for the Debian package, before it packs them: what Debian
# policy asks beyond the generic install. Manual pages are compressed, and the documentation
# folder gets the copyright file and the compressed changelog. gzip -n leaves the name and
# time out of its header, and every file written here gets a fixed mode, so that the package
# depends on the sources alone.
set(staged ${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})

function(tessovar_gzip source output)
  execute_process(COMMAND gzip -9 -n -c ${source} OUTPUT_FILE ${output} COMMAND_ERROR_IS_FATAL ANY)
  file(CHMOD ${output} FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endfunction()

file(GLOB_RECURSE manual_pages ${staged}/${CPACK_TESSOVAR_MANDIR}/*)
foreach(page IN LISTS manual_pages)
  if(NOT page MATCHES "\\.gz$")
    tessovar_gzip(${page} ${page}.gz)
    file(REMOVE ${page})
  endif()
endforeach()

set(doc ${staged}/${CPACK_TESSOVAR_DOCDIR})
file(MAKE_DIRECTORY ${doc})
file(COPY_FILE ${CPACK_TESSOVAR_PACKAGING_DIR}/copyright ${doc}/copyright)
file(CHMOD ${doc}/copyright FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
tessovar_gzip(${CPACK_TESSOVAR_PACKAGING_DIR}/changelog ${doc}/changelog.gz)
