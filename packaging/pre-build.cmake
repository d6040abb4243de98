# Run by cpack once it has put a package's files together, before it packs
# them.
#
# A static program's package gets the notices of the libraries in it
# (cpack.cmake), written from the program as the package holds it,
# stripped, whose checksum the SPDX document names.
if(CPACK_APARITII_NOTICES AND CPACK_GENERATOR MATCHES "^(TGZ|ZIP)$"
   AND NOT CPACK_PACKAGE_FILE_NAME STREQUAL CPACK_SOURCE_PACKAGE_FILE_NAME)
  set(top "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
  set(folder "${top}/${CPACK_APARITII_NOTICES_FOLDER}")
  set(crlf)
  if(CPACK_GENERATOR STREQUAL "ZIP")
    set(crlf --crlf)
  endif()
  file(MAKE_DIRECTORY "${folder}")
  execute_process(
    COMMAND "${CPACK_APARITII_NOTICES_PYTHON}" "${CPACK_APARITII_NOTICES_SCRIPT}"
      "${CPACK_APARITII_LINK_MAP}" "${top}" "${CPACK_APARITII_PROGRAM}"
      "${folder}/libraries.txt" "${folder}/${CPACK_PACKAGE_NAME}.spdx.json"
      --terms "${CPACK_APARITII_TERMS}" --title "${CPACK_APARITII_TITLE}"
      --name "${CPACK_PACKAGE_NAME}" --version "${CPACK_PACKAGE_VERSION}"
      --epoch "${CPACK_APARITII_EPOCH}" --preset "${CPACK_APARITII_PRESET}"
      --dpkg-query "${CPACK_APARITII_DPKG_QUERY}" ${crlf}
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "notices.py: ${status}")
  endif()
endif()

# Modes as a package needs them, whatever the umask of whoever built the
# files or checked the sources out: folders and programs 755, other files
# 644, none writable by group or others.
file(GLOB_RECURSE entries LIST_DIRECTORIES true
  "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
foreach(entry IN LISTS entries)
  if(IS_SYMLINK "${entry}")
    continue()
  endif()
  set(mode OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  if(IS_DIRECTORY "${entry}")
    list(APPEND mode OWNER_EXECUTE GROUP_EXECUTE WORLD_EXECUTE)
  else()
    execute_process(COMMAND test -x "${entry}" RESULT_VARIABLE not_program)
    if(NOT not_program)
      list(APPEND mode OWNER_EXECUTE GROUP_EXECUTE WORLD_EXECUTE)
    endif()
  endif()
  file(CHMOD "${entry}" PERMISSIONS ${mode})
endforeach()
