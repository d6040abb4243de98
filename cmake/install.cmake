# What the install puts where: the program, and its manual page in English
# and in Romanian (po4a's translation), or on Windows, which has no reader
# of manual pages, the same as HTML, which a browser opens; a Windows
# program is unpacked and started where it lies.
include(GNUInstallDirs)
set(bin ${CMAKE_INSTALL_BINDIR})
set(man ${CMAKE_INSTALL_MANDIR}/man1 ${CMAKE_INSTALL_MANDIR}/ro/man1)
if(WIN32)
  set(bin .)
  set(man . .)
endif()

# The pages as they stand in the sources name the project in their footer
# (.Os); installed, they name its version too.
set(APARITII_PAGES)
foreach(page ${PROJECT_NAME}.1 po/ro/${PROJECT_NAME}.1)
  set(source ${CMAKE_CURRENT_SOURCE_DIR}/${page})
  set(made ${CMAKE_CURRENT_BINARY_DIR}/man/${page})
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
  file(READ ${source} text)
  string(REPLACE "\n.Os ${PROJECT_NAME}\n"
    "\n.Os ${PROJECT_NAME} ${PROJECT_VERSION}\n" footed "${text}")
  if(footed STREQUAL text)
    message(FATAL_ERROR "${source} has no line \".Os ${PROJECT_NAME}\"")
  endif()
  file(WRITE ${made}.new "${footed}")
  configure_file(${made}.new ${made} COPYONLY)
  list(APPEND APARITII_PAGES ${made})
endforeach()
set(installed ${APARITII_PAGES})
if(WIN32)
  find_program(APARITII_MANDOC mandoc)
  aparitii_need("docs/platforms.md#windows" APARITII_MANDOC:mandoc:mandoc)
  set(installed ${CMAKE_CURRENT_BINARY_DIR}/${PROJECT_NAME}.html
    ${CMAKE_CURRENT_BINARY_DIR}/${PROJECT_NAME}.ro.html)
  foreach(page out IN ZIP_LISTS APARITII_PAGES installed)
    execute_process(COMMAND ${APARITII_MANDOC} -Thtml ${page}
      OUTPUT_FILE ${out} RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "mandoc -Thtml ${page}: ${failed}")
    endif()
  endforeach()
  # binutils' strip writes the time of day into a PE's header, unless
  # SOURCE_DATE_EPOCH is set: then the version's time.
  install(CODE "include(\"${CMAKE_CURRENT_LIST_DIR}/epoch.cmake\")
    set(ENV{SOURCE_DATE_EPOCH} \${epoch})")
endif()

# The folders that the install makes are 755 whatever the umask, which
# mkdir applies to the modes that CMake asks for: GNU install -d makes
# them so, and leaves those that are there as they are.
install(CODE "foreach(folder ${bin} ${man})
    set(folder \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/\${folder}\")
    if(NOT EXISTS \"\${folder}\" AND NOT CMAKE_HOST_WIN32)
      execute_process(COMMAND install -d \"\${folder}\" RESULT_VARIABLE failed)
      if(failed)
        message(FATAL_ERROR \"install -d \${folder}: \${failed}\")
      endif()
    endif()
  endforeach()")
install(TARGETS ${PROJECT_NAME} RUNTIME DESTINATION ${bin})
foreach(page folder IN ZIP_LISTS installed man)
  install(FILES ${page} DESTINATION ${folder})
endforeach()

# The list of what an install installed, which it writes into the build,
# made here by the user who configures, stays theirs when they install with
# sudo: root writes into it, and leaves its owner as it is.
if(NOT EXISTS ${CMAKE_BINARY_DIR}/install_manifest.txt)
  file(WRITE ${CMAKE_BINARY_DIR}/install_manifest.txt "")
endif()
