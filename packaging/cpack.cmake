# The packages, one for the build (a .deb, a zip for Windows, else a
# .tar.gz), and the source package, which cpack makes (package.cmake).
# Each package is named from the project's version and gets a SHA-256 file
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
# in: FIRST begins it, and its lines end in NEWLINES.  The texts are laid
# out so that no name that is filled in stands in a paragraph of prose (a
# name is in a title, or on a line of its own), and their lines stay as
# they are.
function(aparitii_package_text source name first newlines)
  file(READ ${source} text)
  file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/package-text/${name}
    CONTENT "${first}${text}" @ONLY NEWLINE_STYLE ${newlines})
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
endfunction()

set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY ${PROJECT_DESCRIPTION})
set(CPACK_PACKAGE_DESCRIPTION
  "${PROJECT_NAME} asks for a line of text and then for one character, and answers
with the 1-based positions of the character's first and last occurrence in
the text, or says that it does not occur.  The dialogue is in Romanian,
without diacritics, and works the same in a terminal, over pipes and from
files.")
# CPack stages the files, as `cmake --install --strip` installs them, and
# hands them to package.cmake, which makes the package with the tool of its
# format and writes its SHA-256 beside it.
set(CPACK_GENERATOR External)
set(CPACK_SOURCE_GENERATOR External)
set(CPACK_EXTERNAL_ENABLE_STAGING ON)
set(CPACK_EXTERNAL_PACKAGE_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/package.cmake)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR})
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/project-config.cmake)
set(CPACK_APARITII_EPOCH ${APARITII_EPOCH})
set(CPACK_APARITII_STATIC ${APARITII_LINKED_STATIC})
set(CPACK_APARITII_READELF ${CMAKE_READELF})
# The program, where the package holds it, below the folder of the install.
if(WIN32)
  set(CPACK_APARITII_PROGRAM ${PROJECT_NAME}${CMAKE_EXECUTABLE_SUFFIX})
else()
  set(CPACK_APARITII_PROGRAM ${CMAKE_INSTALL_BINDIR}/${PROJECT_NAME})
endif()

if(APARITII_DEBIAN)
  set(APARITII_PACKAGE deb)
  set(CPACK_PACKAGE_FILE_NAME
    ${PROJECT_NAME}_${PROJECT_VERSION}_${APARITII_DEB_ARCH})
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  # Debian's own tools make the .deb (package.cmake): dpkg-shlibdeps
  # computes its Depends from the program and the libraries' symbols files,
  # dpkg-gencontrol writes its control file, with the Installed-Size of its
  # files, and dpkg-deb packs it.
  include(${PROJECT_SOURCE_DIR}/cmake/install-line.cmake)
  aparitii_require("A .deb needs dpkg-shlibdeps and dpkg-gencontrol."
    APARITII_SHLIBDEPS:dpkg-shlibdeps:dpkg-dev
    APARITII_GENCONTROL:dpkg-gencontrol:dpkg-dev)
  # What dpkg-gencontrol reads: the source's control file, whose fields go
  # into the package's, and the changelog, of which the first entry gives
  # the version (debian.cmake), in the build's debian/.
  string(REPLACE "\n" "\n " description "${CPACK_PACKAGE_DESCRIPTION}")
  file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/debian/control CONTENT
"Source: @PROJECT_NAME@
Maintainer: @APARITII_MAINTAINER@
Section: utils
Priority: optional

Package: @PROJECT_NAME@
Architecture: any
Depends: \${shlibs:Depends}
Description: @PROJECT_DESCRIPTION@
 @description@
" @ONLY)
  set(CPACK_APARITII_DEBIAN_FOLDER ${CMAKE_CURRENT_BINARY_DIR}/debian)
  set(CPACK_APARITII_DEB_ARCH ${APARITII_DEB_ARCH})
  # Lintian's one remaining remark, binary-has-unneeded-section .comment
  # (info): CMake strips as `install -s` does, which keeps the 40 bytes that
  # name the compiler; Debian's dh_strip would remove them too.
else()
  if(WIN32)
    set(APARITII_PACKAGE zip)
    set(platform windows${APARITII_CRT_SUFFIX}-${APARITII_ARCH})
    set(text windows.txt)
    set(newlines CRLF)
    # Info-ZIP's zip packs the zip, and its zipinfo lists what the zip
    # holds: only cpack needs them, which the tests of the installed
    # program run.
    if(APARITII_TEST_INSTALLED)
      include(${PROJECT_SOURCE_DIR}/cmake/install-line.cmake)
      aparitii_require("The tests of this build make its zip with zip, and \
list it with zipinfo."
        APARITII_ZIP:zip:zip:${APARITII_COMPILER_PACKAGE}
        APARITII_ZIPINFO:zipinfo:unzip:${APARITII_COMPILER_PACKAGE})
    endif()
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
  # package holds it, stripped (package.cmake).  Only the packages need
  # them, and Python and dpkg-query for them: without, cpack refuses the
  # archive.
  set(CPACK_APARITII_NOTICES OFF)
  if(APARITII_LINK_MAP)
    find_package(Python3 COMPONENTS Interpreter QUIET)
    find_program(APARITII_DPKG_QUERY dpkg-query)
    if(Python3_Interpreter_FOUND AND APARITII_DPKG_QUERY)
      if(WIN32)
        set(CPACK_APARITII_NOTICES_FOLDER LICENSES)
        set(words "Windows on ${APARITII_ARCH_WORDS}")
      else()
        set(CPACK_APARITII_NOTICES_FOLDER share/doc/${PROJECT_NAME})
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
  # The texts and the terms, which package.cmake puts at the archive's top.
  set(CPACK_APARITII_TEXTS README.txt CITESTE.txt ${terms_name})
  list(TRANSFORM CPACK_APARITII_TEXTS PREPEND
    ${CMAKE_CURRENT_BINARY_DIR}/package-text/)
endif()
set(CPACK_APARITII_PACKAGE ${APARITII_PACKAGE})
set(CPACK_APARITII_INSTALLED ${APARITII_INSTALLED})

# The source package: the files of the release, which MANIFEST lists,
# under one top folder (cmake/manifest.cmake): in a git work tree, git must
# track the same.  package.cmake copies those files alone, so no build,
# whatever its folder's name, gets in.
set(CPACK_SOURCE_PACKAGE_FILE_NAME ${PROJECT_NAME}-${PROJECT_VERSION})
set(CPACK_APARITII_SOURCE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
find_package(Git QUIET)
set(CPACK_APARITII_GIT "${GIT_EXECUTABLE}")

include(CPack)
