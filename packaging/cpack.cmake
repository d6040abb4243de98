# The packages, made by CPack: the generator is the package preset's, or
# the one for the build (a .deb, a zip for Windows, else a .tar.gz).  Each
# package is named from the project's version and gets a SHA-256 file
# beside it.
#
# The architecture that the packages are named for and that their texts
# name: the facts of the architecture give both (a toolchain file, or
# linux-x86_64.cmake), and elsewhere the build names its processor.
if(NOT APARITII_ARCH)
  string(TOLOWER "${CMAKE_SYSTEM_PROCESSOR}" APARITII_ARCH)
endif()
if(NOT APARITII_ARCH_WORDS)
  set(APARITII_ARCH_WORDS ${APARITII_ARCH})
endif()

# Writes the text SOURCE into the archive's folder as NAME, its names filled
# in, and then each paragraph of prose wrapped again, at 76 characters (not
# bytes: a letter with a diacritic takes two in UTF-8), so that a long name
# does not leave a line ragged; a paragraph of commands, indented, stays as
# it is.  FIRST begins the text; its lines end in NEWLINES.
function(aparitii_package_text source name first newlines)
  file(READ ${source} text)
  string(CONFIGURE "${text}" text @ONLY)
  # ; would split CMake's lists, and \ before it would join them: a byte
  # that no text holds stands for each.
  string(ASCII 1 semicolon)
  string(ASCII 2 backslash)
  string(ASCII 128 continuation_first)
  string(ASCII 191 continuation_last)
  string(REPLACE ";" "${semicolon}" text "${text}")
  string(REPLACE "\\" "${backslash}" text "${text}")
  string(REGEX REPLACE "\n$" "" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(wrapped)
  set(line)
  set(width 0)
  foreach(input IN LISTS lines ITEMS "")
    if(input MATCHES "^    " OR input STREQUAL "")
      if(NOT width EQUAL 0)
        string(APPEND wrapped "${line}\n")
        set(line)
        set(width 0)
      endif()
      string(APPEND wrapped "${input}\n")
      continue()
    endif()
    string(REGEX MATCHALL "[^ ]+" words "${input}")
    foreach(word IN LISTS words)
      string(REGEX REPLACE "[${continuation_first}-${continuation_last}]" ""
        letters "${word}")
      string(LENGTH "${letters}" length)
      math(EXPR wider "${width} + 1 + ${length}")
      if(width EQUAL 0)
        set(line "${word}")
        set(width ${length})
      elseif(wider GREATER 76)
        string(APPEND wrapped "${line}\n")
        set(line "${word}")
        set(width ${length})
      else()
        string(APPEND line " ${word}")
        set(width ${wider})
      endif()
    endforeach()
  endforeach()
  # The blank line after the last paragraph, which only ended it.
  string(REGEX REPLACE "\n\n$" "\n" wrapped "${wrapped}")
  string(REPLACE "${semicolon}" ";" wrapped "${wrapped}")
  string(REPLACE "${backslash}" "\\" wrapped "${wrapped}")
  file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/package-text/${name}
    CONTENT "${first}${wrapped}" @ONLY NEWLINE_STYLE ${newlines})
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
endfunction()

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
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/project-config.cmake)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/pre-build.cmake)
# Each package written again from its files, sorted and owned by root.
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/post-build.cmake)
set(CPACK_APARITII_EPOCH ${APARITII_EPOCH})
set(CPACK_APARITII_STATIC ${APARITII_LINKED_STATIC})

if(APARITII_DEBIAN)
  set(APARITII_PACKAGE deb)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${APARITII_MAINTAINER}")
  set(CPACK_DEBIAN_PACKAGE_SECTION utils)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  # CPack computes the Depends with dpkg-shlibdeps, from the files that
  # `file` says are programs: without either it makes no .deb.
  find_program(APARITII_FILE file)
  find_program(APARITII_SHLIBDEPS dpkg-shlibdeps)
  set(missing)
  if(NOT APARITII_FILE)
    list(APPEND missing file:file)
  endif()
  if(NOT APARITII_SHLIBDEPS)
    list(APPEND missing dpkg-shlibdeps:dpkg-dev)
  endif()
  if(missing)
    include(${PROJECT_SOURCE_DIR}/cmake/install-line.cmake)
    aparitii_missing("A .deb needs file and dpkg-shlibdeps." ${missing})
  endif()
  set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
  # Lintian's one remaining remark, binary-has-unneeded-section .comment
  # (info): CMake strips as `install -s` does, which keeps the 40 bytes that
  # name the compiler; Debian's dh_strip would remove them too.
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${APARITII_DEB_ARCH})
else()
  if(WIN32)
    set(APARITII_PACKAGE zip)
    set(platform windows${APARITII_CRT_SUFFIX}-${APARITII_ARCH})
    set(text windows.txt)
    set(newlines CRLF)
    # The zip is written again by a Python script (post-build.cmake): only
    # cpack needs it.
    find_package(Python3 COMPONENTS Interpreter QUIET)
    set(CPACK_APARITII_PYTHON "${Python3_EXECUTABLE}")
  else()
    set(APARITII_PACKAGE tgz)
    set(platform linux-${APARITII_ARCH})
    set(text linux.txt)
    set(newlines UNIX)
  endif()
  set(APARITII_PACKAGE_FILE_NAME ${PROJECT_NAME}-${PROJECT_VERSION}-${platform})
  set(CPACK_PACKAGE_FILE_NAME ${APARITII_PACKAGE_FILE_NAME})
  # A short text on how to start the program, at the top of the archive,
  # in English and in Romanian, which po4a makes from it (po/translate.py).
  # Notepad reads a text as UTF-8, diacritics and all, where a byte-order
  # mark begins it.
  set(bom)
  if(WIN32)
    string(ASCII 239 187 191 bom)
  endif()
  aparitii_package_text(${CMAKE_CURRENT_SOURCE_DIR}/packaging/${text}
    README.txt "" ${newlines})
  aparitii_package_text(${CMAKE_CURRENT_SOURCE_DIR}/po/ro/${text}
    CITESTE.txt "${bom}" ${newlines})
  # The program's terms, LICENCE, beside the texts: in a zip as
  # LICENCE.txt, which Windows opens, with its line ends and, where it
  # holds a letter beyond ASCII, the byte-order mark that Notepad needs.
  file(READ ${PROJECT_SOURCE_DIR}/LICENCE terms)
  set(terms_name LICENCE)
  if(WIN32)
    set(terms_name LICENCE.txt)
    string(REPLACE "\n" "\r\n" terms "${terms}")
    string(ASCII 128 beyond_first)
    string(ASCII 255 beyond_last)
    if(terms MATCHES "[${beyond_first}-${beyond_last}]")
      set(terms "${bom}${terms}")
    endif()
  endif()
  file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/package-text/${terms_name} "${terms}")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/LICENCE)
  # The notices and licences of the libraries linked into a static
  # program, beside the texts: a text and an SPDX document that
  # notices.py writes when the package is made, from the linker's map of
  # the program (linking.cmake), from dpkg and from the program as the
  # package holds it, stripped (pre-build.cmake).  Only the packages need
  # them, and Python and dpkg-query for them: without, cpack refuses the
  # archive.
  set(CPACK_APARITII_NOTICES OFF)
  if(APARITII_LINK_MAP)
    find_package(Python3 COMPONENTS Interpreter QUIET)
    find_program(APARITII_DPKG_QUERY dpkg-query)
    if(Python3_Interpreter_FOUND AND APARITII_DPKG_QUERY)
      if(WIN32)
        set(CPACK_APARITII_NOTICES_FOLDER LICENSES)
        set(CPACK_APARITII_PROGRAM aparitii.exe)
        set(words "Windows on ${APARITII_ARCH_WORDS}")
      else()
        set(CPACK_APARITII_NOTICES_FOLDER share/doc/${PROJECT_NAME})
        set(CPACK_APARITII_PROGRAM ${CMAKE_INSTALL_BINDIR}/aparitii)
        set(words "Linux on ${APARITII_ARCH_WORDS}")
      endif()
      # The preset that builds this program from the source package, with
      # which the notices say how to link it again.
      set(APARITII_PRESET release)
      if(CMAKE_CROSSCOMPILING)
        set(APARITII_PRESET linux-${APARITII_ARCH})
      endif()
      set(CPACK_APARITII_PRESET ${APARITII_PRESET})
      set(CPACK_APARITII_NOTICES_PYTHON ${Python3_EXECUTABLE})
      set(CPACK_APARITII_NOTICES_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/notices.py)
      set(CPACK_APARITII_LINK_MAP ${APARITII_LINK_MAP})
      set(CPACK_APARITII_DPKG_QUERY ${APARITII_DPKG_QUERY})
      set(CPACK_APARITII_TERMS ${PROJECT_SOURCE_DIR}/LICENCE)
      set(CPACK_APARITII_TITLE
        "${PROJECT_NAME} ${PROJECT_VERSION} for ${words}: the libraries in its program")
      set(CPACK_APARITII_NOTICES ON)
    endif()
  endif()
  set(CPACK_INSTALLED_DIRECTORIES
    ${CMAKE_CURRENT_BINARY_DIR}/package-text .)
endif()
string(TOUPPER ${APARITII_PACKAGE} CPACK_GENERATOR)
set(CPACK_APARITII_PACKAGE ${APARITII_PACKAGE})

# The source package: the files of the release, which MANIFEST lists,
# under one top folder (cmake/manifest.cmake): in a git work tree, git must
# track the same.  No build, whatever its folder's name, gets in.
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_PACKAGE_FILE_NAME ${PROJECT_NAME}-${PROJECT_VERSION})
set(CPACK_SOURCE_IGNORE_FILES "")
set(CPACK_APARITII_SOURCE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
find_package(Git QUIET)
set(CPACK_APARITII_GIT "${GIT_EXECUTABLE}")

include(CPack)
