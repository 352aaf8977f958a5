# Run by CPack between installing into its staging tree and packing it: strips the programs,
# adds the files Debian asks of every package and compresses the manual pages, as dh_strip,
# dh_installdocs, dh_installchangelogs, dh_lintian and dh_compress would.
# CPack installed with DESTDIR pointing into its staging tree; file(INSTALL) below would add it
# a second time to paths that already lead there.
unset(ENV{DESTDIR})
set(root "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
if(NOT IS_DIRECTORY "${root}/bin")
  message(FATAL_ERROR "stage.cmake: no staged installation in ${root}")
endif()
set(debian "${CPACK_MARBELIN_DEBIAN_DIR}")
set(doc "${root}/${CPACK_MARBELIN_DOCDIR}")

# gzip -9n: best compression and no name or time stamp, so the same input packs the same.
function(gzip_to source target)
  execute_process(COMMAND gzip -9nc "${source}" OUTPUT_FILE "${target}" RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "stage.cmake: gzip failed on ${source}")
  endif()
  file(CHMOD "${target}" FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endfunction()

set(file_mode FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
file(INSTALL "${debian}/copyright" DESTINATION "${doc}" ${file_mode})
gzip_to("${debian}/changelog" "${doc}/changelog.Debian.gz")
file(INSTALL "${debian}/lintian-overrides" DESTINATION "${root}/share/lintian/overrides"
     RENAME marbelin ${file_mode})

# The English pages and those of every language (share/man/<lang>/man1).
file(GLOB pages "${root}/${CPACK_MARBELIN_MANDIR}/man*/*.[1-9]"
     "${root}/${CPACK_MARBELIN_MANDIR}/*/man*/*.[1-9]")
foreach(page IN LISTS pages)
  gzip_to("${page}" "${page}.gz")
  file(REMOVE "${page}")
endforeach()

# Stripped as dh_strip does: no symbols, and none of the sections that only name the compiler.
file(GLOB programs "${root}/bin/*")
foreach(program IN LISTS programs)
  execute_process(COMMAND strip --remove-section=.comment --remove-section=.note "${program}"
                  RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "stage.cmake: strip failed on ${program}")
  endif()
endforeach()
