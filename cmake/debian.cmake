# Installed as a Debian package lays a program out: the manual page and the
# changelog compressed with gzip -9n (no name and no time in the header, so
# the same bytes each time), and the copyright file and the changelog in
# /usr/share/doc/aparitii.
find_program(APARITII_GZIP gzip REQUIRED)

# The Debian architecture: a cross build's toolchain file names it, and a
# native build is for dpkg's own.
if(NOT APARITII_DEB_ARCH)
  find_program(APARITII_DPKG dpkg REQUIRED)
  execute_process(COMMAND ${APARITII_DPKG} --print-architecture
    OUTPUT_VARIABLE APARITII_DEB_ARCH OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "dpkg --print-architecture: ${status}")
  endif()
endif()

# The changelog's entry is dated with the version's time, in the form that
# Debian's changelogs take; string(TIMESTAMP) formats SOURCE_DATE_EPOCH.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(saved_epoch "$ENV{SOURCE_DATE_EPOCH}")
endif()
set(ENV{SOURCE_DATE_EPOCH} ${APARITII_EPOCH})
string(TIMESTAMP APARITII_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
if(DEFINED saved_epoch)
  set(ENV{SOURCE_DATE_EPOCH} "${saved_epoch}")
else()
  unset(ENV{SOURCE_DATE_EPOCH})
endif()

set(doc ${CMAKE_CURRENT_BINARY_DIR}/debian)
configure_file(packaging/changelog.in ${doc}/changelog @ONLY)
set(gzipped)
foreach(file ${CMAKE_CURRENT_SOURCE_DIR}/aparitii.1 ${doc}/changelog)
  get_filename_component(name ${file} NAME)
  add_custom_command(OUTPUT ${doc}/${name}.gz
    COMMAND ${CMAKE_COMMAND} -DGZIP=${APARITII_GZIP} -DIN=${file}
      -DOUT=${doc}/${name}.gz -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/gzip.cmake
    DEPENDS ${file} ${CMAKE_CURRENT_SOURCE_DIR}/cmake/gzip.cmake
    VERBATIM)
  list(APPEND gzipped ${doc}/${name}.gz)
endforeach()
add_custom_target(debian-files ALL DEPENDS ${gzipped})

install(FILES ${doc}/aparitii.1.gz DESTINATION ${APARITII_MAN_DESTINATION})
install(FILES packaging/copyright ${doc}/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DOCDIR})
