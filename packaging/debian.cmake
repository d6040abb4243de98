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

# The changelog: every entry of NEWS (news.cmake), newest first, dated in
# the form that Debian's changelogs take; string(TIMESTAMP) formats
# SOURCE_DATE_EPOCH.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(saved_epoch "$ENV{SOURCE_DATE_EPOCH}")
endif()
set(changelog)
foreach(version IN LISTS APARITII_NEWS)
  set(ENV{SOURCE_DATE_EPOCH} ${APARITII_NEWS_${version}_EPOCH})
  string(TIMESTAMP date "%a, %d %b %Y %H:%M:%S +0000" UTC)
  if(changelog)
    string(APPEND changelog "\n")
  endif()
  string(APPEND changelog "${PROJECT_NAME} (${version}) unstable; "
    "urgency=medium\n\n${APARITII_NEWS_${version}_CHANGES}\n"
    " -- ${APARITII_MAINTAINER}  ${date}\n")
endforeach()
if(DEFINED saved_epoch)
  set(ENV{SOURCE_DATE_EPOCH} "${saved_epoch}")
else()
  unset(ENV{SOURCE_DATE_EPOCH})
endif()

set(doc ${CMAKE_CURRENT_BINARY_DIR}/debian)
file(WRITE ${doc}/changelog.new "${changelog}")
configure_file(${doc}/changelog.new ${doc}/changelog COPYONLY)
# Each file gzipped in a folder named as its destination, so that the
# Romanian page and the English one, both aparitii.1, stay apart.
set(gzipped)
foreach(entry
    "${APARITII_PAGE}:${APARITII_MAN_DESTINATION}"
    "${APARITII_PAGE_RO}:${APARITII_MAN_RO_DESTINATION}"
    "${doc}/changelog:${CMAKE_INSTALL_DOCDIR}")
  string(REGEX MATCH "^(.*):([^:]*)$" entry "${entry}")
  set(file ${CMAKE_MATCH_1})
  set(destination ${CMAKE_MATCH_2})
  get_filename_component(name ${file} NAME)
  set(out ${doc}/gzipped/${destination}/${name}.gz)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DOUT=${out}
      -P ${PROJECT_SOURCE_DIR}/cmake/into.cmake
      ${APARITII_GZIP} -9n -c ${file}
    DEPENDS ${file} VERBATIM)
  list(APPEND gzipped ${out})
  install(FILES ${out} DESTINATION ${destination})
  list(APPEND APARITII_INSTALLED ${destination}/${name}.gz)
endforeach()
add_custom_target(debian-files ALL DEPENDS ${gzipped})
# The copyright file is the program's terms, LICENCE, as they stand.
install(FILES LICENCE DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME copyright)
list(APPEND APARITII_INSTALLED ${CMAKE_INSTALL_DOCDIR}/copyright)
# The preinst, where the toolchain file names the oldest ARM architecture
# that the program runs on (APARITII_DEB_ARM_ARCH): it refuses a CPU older
# than that, naming the archive to take instead (preinst.in), and
# package.cmake puts it into the package.
set(CPACK_APARITII_PREINST)
if(APARITII_DEB_ARM_ARCH)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/preinst.in ${doc}/preinst
    @ONLY)
  set(CPACK_APARITII_PREINST ${doc}/preinst)
endif()
