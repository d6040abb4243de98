# The packages, made by CPack: the generator is the package preset's, or
# the one for the build (a .deb, a zip for Windows, else a .tar.gz).  Each
# package is named from the project's version and gets a SHA-256 file
# beside it.
string(TOLOWER "${CMAKE_SYSTEM_NAME}" system)
string(TOLOWER "${CMAKE_SYSTEM_PROCESSOR}" arch)
if(arch STREQUAL "amd64")
  set(arch x86_64)
endif()
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY ${PROJECT_DESCRIPTION})
set(CPACK_PACKAGE_DESCRIPTION
  "aparitii asks for a line of text and then for one character, and answers
with the 1-based positions of the character's first and last occurrence in
the text, or says that it does not occur.  The dialogue is in Romanian,
without diacritics, and works the same in a terminal, over pipes and from
files.")
set(CPACK_PACKAGE_CHECKSUM SHA256)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR})
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/cpack-time.cmake)
set(CPACK_APARITII_EPOCH ${APARITII_EPOCH})

if(APARITII_DEBIAN)
  set(APARITII_PACKAGE deb)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${APARITII_MAINTAINER}")
  set(CPACK_DEBIAN_PACKAGE_SECTION utils)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
  # Lintian's one remaining remark, binary-has-unneeded-section .comment
  # (info): CMake strips as `install -s` does, which keeps the 40 bytes that
  # name the compiler; Debian's dh_strip would remove them too.
  find_program(APARITII_DPKG dpkg)
  if(APARITII_DPKG)
    execute_process(COMMAND ${APARITII_DPKG} --print-architecture
      OUTPUT_VARIABLE CPACK_DEBIAN_PACKAGE_ARCHITECTURE
      OUTPUT_STRIP_TRAILING_WHITESPACE)
  endif()
else()
  if(WIN32)
    set(APARITII_PACKAGE zip)
    set(platform windows${APARITII_CRT_SUFFIX}-${arch})
    set(text windows.txt)
    set(newlines CRLF)
  else()
    set(APARITII_PACKAGE tgz)
    set(platform ${system}-${arch})
    set(text linux.txt)
    set(newlines UNIX)
  endif()
  set(APARITII_PACKAGE_FILE_NAME ${PROJECT_NAME}-${PROJECT_VERSION}-${platform})
  set(CPACK_PACKAGE_FILE_NAME ${APARITII_PACKAGE_FILE_NAME})
  # A short text on how to start the program, at the top of the archive.
  configure_file(packaging/${text} package-text/README.txt @ONLY
    NEWLINE_STYLE ${newlines})
  set(CPACK_INSTALLED_DIRECTORIES
    ${CMAKE_CURRENT_BINARY_DIR}/package-text .)
endif()
string(TOUPPER ${APARITII_PACKAGE} CPACK_GENERATOR)

# The source package: the files of the source tree, under one top folder.
# Builds and git's own folder are left out, and in a git work tree, at
# packaging time, whatever git does not track.
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_PACKAGE_FILE_NAME ${PROJECT_NAME}-${PROJECT_VERSION})
string(REGEX REPLACE "([][+.*()^$?|\\\\])" "\\\\\\1" source_regex
  "${CMAKE_CURRENT_SOURCE_DIR}")
# CPack writes these into its configuration as they stand, where each
# backslash of a regular expression must be doubled.
string(REPLACE "\\" "\\\\" source_regex "${source_regex}")
set(CPACK_APARITII_SOURCE_REGEX "^${source_regex}/")
set(CPACK_SOURCE_IGNORE_FILES "${CPACK_APARITII_SOURCE_REGEX}\\\\.git/"
  "${CPACK_APARITII_SOURCE_REGEX}build/")
set(CPACK_APARITII_SOURCE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
find_package(Git QUIET)
set(CPACK_APARITII_GIT "${GIT_EXECUTABLE}")

include(CPack)
