# The part that the MinGW-w64 toolchain files share: `triple` names the
# cross compiler, APARITII_COMPILER_PACKAGE Debian's package of it, and
# wine runs what it builds for the tests.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
# The names of the architecture in the zip's name and in its texts.
set(APARITII_ARCH x86_64)
set(APARITII_ARCH_WORDS x86-64)

find_program(CMAKE_CXX_COMPILER NAMES ${triple}-g++-posix ${triple}-g++)
if(NOT CMAKE_CXX_COMPILER)
  include(${CMAKE_CURRENT_LIST_DIR}/../cmake/install-line.cmake)
  aparitii_missing("This build needs MinGW-w64's cross compiler."
    ${triple}-g++:${APARITII_COMPILER_PACKAGE})
endif()
find_program(CMAKE_RC_COMPILER NAMES ${triple}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# wine64 where wine has a loader of that name (wine 10 and older), else the
# merged loader, wine.
find_program(APARITII_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_DEFAULT_PATH)
find_program(APARITII_WINE NAMES wine64 wine)
if(APARITII_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${APARITII_WINE})
endif()
