# What the install puts where: the program, and its manual page in English
# and Romanian, or, in a Debian package, also its copyright and changelog.
include(GNUInstallDirs)
# The folders that the install puts files in, as each install() below names
# them.
if(WIN32)
  # A Windows program is unpacked and started where it lies; a manual page
  # has no reader there.
  set(APARITII_BIN_DESTINATION .)
else()
  set(APARITII_BIN_DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
# The manual page, in English and in Romanian, which po4a makes from it
# (po/translate.py), as every install and package holds them: the
# committed pages' footer (.Os) names the project, as man shows a page in
# the sources, and here it takes the project's version too, which
# project() gives (APARITII_PAGE and APARITII_PAGE_RO).
set(APARITII_MAN_DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
set(APARITII_MAN_RO_DESTINATION ${CMAKE_INSTALL_MANDIR}/ro/man1)
foreach(page "PAGE:${PROJECT_NAME}.1:man/${PROJECT_NAME}.1"
    "PAGE_RO:po/ro/${PROJECT_NAME}.1:man/ro/${PROJECT_NAME}.1")
  string(REGEX MATCH "^([^:]*):([^:]*):(.*)$" page "${page}")
  set(source "${CMAKE_CURRENT_SOURCE_DIR}/${CMAKE_MATCH_2}")
  set(APARITII_${CMAKE_MATCH_1} "${CMAKE_CURRENT_BINARY_DIR}/${CMAKE_MATCH_3}")
  set(filled "${APARITII_${CMAKE_MATCH_1}}")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${source}")
  file(READ "${source}" text)
  string(REPLACE "\n.Os ${PROJECT_NAME}\n"
    "\n.Os ${PROJECT_NAME} ${PROJECT_VERSION}\n" footed "${text}")
  if(footed STREQUAL text)
    message(FATAL_ERROR "${source} has no line \".Os ${PROJECT_NAME}\", "
      "to which the build adds the project's version")
  endif()
  file(WRITE "${filled}.new" "${footed}")
  configure_file("${filled}.new" "${filled}" COPYONLY)
endforeach()
set(folders ${APARITII_BIN_DESTINATION})
if(NOT WIN32)
  list(APPEND folders ${APARITII_MAN_DESTINATION} ${APARITII_MAN_RO_DESTINATION})
endif()
if(APARITII_DEBIAN)
  list(APPEND folders ${CMAKE_INSTALL_DOCDIR})
endif()
# Folders that the install makes are 755, whatever the umask: CMake makes
# them with this mode, from which mkdir still takes the umask's bits, so
# each folder that did not exist before the install is set to it when the
# install ends.  Folders that were there already keep their modes.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
  WORLD_READ WORLD_EXECUTE)
list(TRANSFORM folders PREPEND "\"")
list(TRANSFORM folders APPEND "\"")
list(JOIN folders " " folders)
install(CODE "
  set(aparitii_made)
  foreach(folder ${folders})
    if(NOT IS_ABSOLUTE \"\${folder}\")
      set(folder \"\${CMAKE_INSTALL_PREFIX}/\${folder}\")
    endif()
    set(folder \"\$ENV{DESTDIR}\${folder}\")
    while(NOT EXISTS \"\${folder}\")
      list(APPEND aparitii_made \"\${folder}\")
      get_filename_component(folder \"\${folder}\" DIRECTORY)
    endwhile()
  endforeach()
")
# binutils' strip writes the time of day into the header of a PE it strips,
# unless SOURCE_DATE_EPOCH is set.  Unless the packager has set it, it is
# this version's time.
if(WIN32 AND NOT MSVC)
  install(CODE "
    if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
      set(ENV{SOURCE_DATE_EPOCH} ${APARITII_EPOCH})
    endif()
  ")
endif()
install(TARGETS ${PROJECT_NAME} RUNTIME DESTINATION ${APARITII_BIN_DESTINATION})
# Each file that the install puts below its prefix, by its path there,
# which the packaging makes sure that each package holds (package.cmake).
set(APARITII_INSTALLED ${APARITII_BIN_DESTINATION}/${PROJECT_NAME}${CMAKE_EXECUTABLE_SUFFIX})
if(APARITII_DEBIAN)
  include(packaging/debian.cmake)
elseif(WIN32)
  # Windows has no reader of manual pages: a zip holds them as HTML, which
  # a browser opens.
  include(cmake/install-line.cmake)
  aparitii_require("A Windows build makes its manual in HTML with mandoc."
    APARITII_MANDOC:mandoc:mandoc:${APARITII_COMPILER_PACKAGE})
  set(html)
  foreach(page "${APARITII_PAGE}:${PROJECT_NAME}.html"
      "${APARITII_PAGE_RO}:${PROJECT_NAME}.ro.html")
    string(REGEX MATCH "^(.*):([^:]*)$" page "${page}")
    set(source ${CMAKE_MATCH_1})
    set(name ${CMAKE_MATCH_2})
    add_custom_command(OUTPUT ${name}
      COMMAND ${CMAKE_COMMAND} -DOUT=${CMAKE_CURRENT_BINARY_DIR}/${name}
        -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/into.cmake
        ${APARITII_MANDOC} -Thtml ${source}
      DEPENDS ${source} VERBATIM)
    list(APPEND html ${CMAKE_CURRENT_BINARY_DIR}/${name})
    list(APPEND APARITII_INSTALLED ${name})
  endforeach()
  add_custom_target(manual-html ALL DEPENDS ${html})
  install(FILES ${html} DESTINATION .)
else()
  install(FILES ${APARITII_PAGE} DESTINATION ${APARITII_MAN_DESTINATION})
  install(FILES ${APARITII_PAGE_RO} DESTINATION ${APARITII_MAN_RO_DESTINATION})
  get_filename_component(name ${APARITII_PAGE} NAME)
  list(APPEND APARITII_INSTALLED ${APARITII_MAN_DESTINATION}/${name}
    ${APARITII_MAN_RO_DESTINATION}/${name})
endif()
if(NOT CMAKE_HOST_WIN32)
  install(CODE "
    if(aparitii_made)
      execute_process(COMMAND chmod 755 \${aparitii_made}
        RESULT_VARIABLE status)
      if(NOT status EQUAL 0)
        message(FATAL_ERROR \"chmod 755 \${aparitii_made}: \${status}\")
      endif()
    endif()
  ")
endif()

# An install writes the list of what it installed, install_manifest.txt,
# into the top of the build.  Made here, by the user who configures, the
# file stays theirs when that user installs with sudo: root then writes
# into it, which leaves its owner as it is, where it would otherwise make
# a file of root's in the user's build.
if(NOT EXISTS ${CMAKE_BINARY_DIR}/install_manifest.txt)
  file(WRITE ${CMAKE_BINARY_DIR}/install_manifest.txt "")
endif()
