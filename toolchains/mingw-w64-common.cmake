# What the MinGW-w64 toolchain files share: `triple` names the cross
# compiler, `package` its Debian package, and wine runs what it builds.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
find_program(CMAKE_CXX_COMPILER NAMES ${triple}-g++-posix ${triple}-g++)
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/need.cmake)
aparitii_need("docs/platforms.md#windows"
  CMAKE_CXX_COMPILER:${triple}-g++:${package})
set(CMAKE_FIND_ROOT_PATH /usr/${triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# wine64 where wine has a loader of that name (wine 10 and older), else
# the merged loader, wine.
find_program(APARITII_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_DEFAULT_PATH)
find_program(APARITII_WINE NAMES wine64 wine)
if(APARITII_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${APARITII_WINE})
endif()
