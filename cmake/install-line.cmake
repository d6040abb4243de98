# The install lines that README.md and docs/ show, for the messages of a
# build that lacks a tool: cmake/install-lines.cmake holds each group's
# line, which presets/generate.py makes from tools/debian-packages.
cmake_policy(VERSION 3.18)
include(${CMAKE_CURRENT_LIST_DIR}/install-lines.cmake)

# aparitii_install_line(<out> <package> [<beside>]): the line of the group
# that names `package` itself; or, for a package whose own group has no
# line (mandoc, wine64), of the group that names `beside` and brings
# `package` too.
function(aparitii_install_line out package)
  set(named ${package})
  if(ARGC GREATER 2 AND ARGV2)
    set(named ${ARGV2})
  endif()
  set(group ${APARITII_GROUP_${named}})
  if(NOT package IN_LIST APARITII_PACKAGES_${group})
    message(FATAL_ERROR "no group of tools/debian-packages names ${named} "
      "and brings ${package}")
  endif()
  set(${out} "${APARITII_LINE_${group}}" PARENT_SCOPE)
endfunction()

# aparitii_missing(<why> <program>:<package>[:<beside>]...): configure
# stops, with one message: `why`, each program that is not here with its
# package, and the lines that install them (aparitii_install_line).
function(aparitii_missing why)
  set(text "${why}  Not here:")
  set(lines)
  foreach(entry IN LISTS ARGN)
    string(REPLACE ":" ";" entry "${entry}")
    list(GET entry 0 program)
    list(GET entry 1 package)
    list(SUBLIST entry 1 2 line_of)
    aparitii_install_line(line ${line_of})
    string(APPEND text "\n  ${program} (Debian: ${package})")
    list(APPEND lines "${line}")
  endforeach()
  list(REMOVE_DUPLICATES lines)
  string(APPEND text "\nAs root, install them with:")
  foreach(line IN LISTS lines)
    string(APPEND text "\n  ${line}")
  endforeach()
  message(FATAL_ERROR "${text}")
endfunction()
