# What cpack makes: of a build, a zip for Windows or else a Linux archive;
# and the source package.  cpack stages their files, and pack.cmake makes
# each with the tool of its format.
set(CPACK_GENERATOR External)
set(CPACK_SOURCE_GENERATOR External)
set(CPACK_EXTERNAL_ENABLE_STAGING ON)
set(CPACK_EXTERNAL_PACKAGE_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/pack.cmake)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR})
# The External generator's account of what it staged: in its work folder.
set(CPACK_OUTPUT_FILE_PREFIX _CPack_Packages)
set(CPACK_APARITII_SOURCE ${CMAKE_CURRENT_SOURCE_DIR})
set(CPACK_APARITII_READELF ${CMAKE_READELF})
set(CPACK_SOURCE_PACKAGE_FILE_NAME ${PROJECT_NAME}-${PROJECT_VERSION})
# The source package is the tree but for what builds and git leave in it,
# copied by GNU tar in pack.cmake: CPack's own copy finds no file in a
# tree whose path holds [ ].  Every CMake build inside the tree, which
# its CMakeCache.txt marks, is left out whatever its name.
set(CPACK_SOURCE_IGNORE_FILES ".*")
set(CPACK_APARITII_LEAVE_OUT build .git ${PROJECT_NAME} ${PROJECT_NAME}.exe
  debian/${PROJECT_NAME} debian/.debhelper debian/tmp debian/files
  "debian/*.substvars" debian/debhelper-build-stamp)

# A binary package's texts, in English and in Romanian, and the program's
# terms: in a zip with Windows' line ends, and a byte-order mark where they
# hold a letter beyond ASCII, as Notepad needs.
set(arch ${CMAKE_SYSTEM_PROCESSOR})
set(made ${CMAKE_CURRENT_BINARY_DIR}/package-text)
set(CPACK_PACKAGE_FILE_NAME ${PROJECT_NAME}-${PROJECT_VERSION}-linux-${arch})
set(CPACK_APARITII_PROGRAM bin/${PROJECT_NAME})
set(text linux.txt)
set(terms ${made}/LICENCE)
set(notes share/doc/${PROJECT_NAME} --system "Linux on ${arch}")
set(bom)
if(WIN32)
  set(CPACK_PACKAGE_FILE_NAME
    ${PROJECT_NAME}-${PROJECT_VERSION}-windows${APARITII_CRT_SUFFIX}-${arch})
  set(CPACK_APARITII_PROGRAM ${PROJECT_NAME}.exe)
  set(text windows.txt)
  set(terms ${made}/LICENCE.txt)
  set(notes LICENSES --system "Windows on ${arch}" --crlf)
  string(ASCII 239 187 191 bom)
endif()
set(folder ${CPACK_PACKAGE_FILE_NAME})
set(CPACK_APARITII_TEXTS ${made}/README.txt ${made}/CITESTE.txt ${terms})
set(sources ${CMAKE_CURRENT_LIST_DIR}/${text}
  ${CMAKE_CURRENT_SOURCE_DIR}/po/ro/${text} ${CMAKE_CURRENT_SOURCE_DIR}/LICENCE)
foreach(source out IN ZIP_LISTS sources CPACK_APARITII_TEXTS)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
  file(READ ${source} content)
  if(NOT out STREQUAL terms)
    string(CONFIGURE "${content}" content @ONLY)
  endif()
  if(WIN32)
    string(REPLACE "\n" "\r\n" content "${content}")
  endif()
  if(NOT content MATCHES "^[\t\r\n -~]*$")
    set(content "${bom}${content}")
  endif()
  file(WRITE ${out} "${content}")
endforeach()

# A static program's package holds the notices of the libraries linked
# into it, which notices.py writes, run by Debian's own Python (it imports
# python3-debian).  The source package links it again.
if(APARITII_LINK_MAP)
  find_program(APARITII_DEBIAN_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
  set(relink "cmake --preset release")
  set(relinked build/release)
  if(CMAKE_CROSSCOMPILING)
    set(relink "ARCH=${arch} cmake --preset linux")
    set(relinked build/linux-${arch})
  endif()
  set(CPACK_APARITII_NOTICES ${APARITII_DEBIAN_PYTHON}
    ${CMAKE_CURRENT_LIST_DIR}/notices.py ${APARITII_LINK_MAP}
    --program ${CPACK_APARITII_PROGRAM} --name ${PROJECT_NAME}
    --version ${PROJECT_VERSION} --into ${notes} --relink
    "${relink} -DAPARITII_C_LIBRARY=/path/to/lib && cmake --build ${relinked}")
endif()

include(CPack)
