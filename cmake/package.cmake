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
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/cpack-staged.cmake)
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
    include(${CMAKE_CURRENT_LIST_DIR}/install-line.cmake)
    aparitii_missing("A .deb needs file and dpkg-shlibdeps." ${missing})
  endif()
  set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
  # CPack gives the members of the .deb itself the umask's modes.
  set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/deb-modes.cmake)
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
  configure_file(packaging/${text} package-text/README.txt @ONLY
    NEWLINE_STYLE ${newlines})
  set(romanian ${CMAKE_CURRENT_SOURCE_DIR}/po/ro/${text})
  if(WIN32)
    # Notepad reads a text as UTF-8, diacritics and all, where a byte-order
    # mark begins it.
    file(READ ${romanian} citeste)
    string(ASCII 239 187 191 bom)
    set(romanian ${CMAKE_CURRENT_BINARY_DIR}/package-text-ro/${text})
    file(WRITE ${romanian} "${bom}${citeste}")
  endif()
  configure_file(${romanian} package-text/CITESTE.txt @ONLY
    NEWLINE_STYLE ${newlines})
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
