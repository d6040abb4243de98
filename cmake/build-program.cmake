# Included before project(): the build program of the generator, found as
# CMake finds it there, or configure stops with the message for a missing
# tool (install-line.cmake).  Without it, project() says only that it
# finds no build program for the generator, and then that no compiler is
# set, which it never looked for.
if(NOT CMAKE_MAKE_PROGRAM)
  set(entry)
  if(CMAKE_GENERATOR MATCHES "^Ninja")
    include(CMakeNinjaFindMake)
    set(entry ninja:ninja-build)
  elseif(CMAKE_GENERATOR STREQUAL "Unix Makefiles")
    include(CMakeUnixFindMake)
    set(entry make:make)
  endif()
  if(entry AND NOT CMAKE_MAKE_PROGRAM)
    include(${CMAKE_CURRENT_LIST_DIR}/install-line.cmake)
    aparitii_missing("The generator ${CMAKE_GENERATOR} builds with a program \
of its own." ${entry})
  endif()
endif()
