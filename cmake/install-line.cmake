# The install lines that README.md and docs/ show, for the messages of a
# build that lacks a tool: cmake/install-lines.cmake holds each group's
# line, which presets/generate.py makes from tools/debian-packages.
cmake_policy(VERSION 3.18)
include(${CMAKE_CURRENT_LIST_DIR}/install-lines.cmake)

# aparitii_install_line(<out> <package> [<beside>]): the line of the group
# that names `package` itself, as root types it, in `out`, and as a user
# who has sudo does, in `out`_sudo; or, for a package whose own group has
# no line (mandoc, wine64), those of the group that names `beside` and
# brings `package` too.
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
  set(${out}_sudo "${APARITII_SUDO_LINE_${group}}" PARENT_SCOPE)
endfunction()

# aparitii_lines(<out> <what> <lines> <sudo lines>): the words that end a
# message for a missing tool: the lines that install `what`, as root types
# them and as a user who has sudo does, each once.
function(aparitii_lines out what lines sudo_lines)
  list(REMOVE_DUPLICATES lines)
  list(REMOVE_DUPLICATES sudo_lines)
  set(text "\nAs root, install ${what} with:")
  foreach(line IN LISTS lines)
    string(APPEND text "\n  ${line}")
  endforeach()
  string(APPEND text "\nor, as a user who has sudo:")
  foreach(line IN LISTS sudo_lines)
    string(APPEND text "\n  ${line}")
  endforeach()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# aparitii_missing(<why> <program>:<package>[:<beside>]...): configure
# stops, with one message: `why`, each program that is not here with its
# package, and the lines that install them (aparitii_lines).
function(aparitii_missing why)
  set(text "${why}  Not here:")
  set(lines)
  set(sudo_lines)
  foreach(entry IN LISTS ARGN)
    string(REPLACE ":" ";" entry "${entry}")
    list(GET entry 0 program)
    list(GET entry 1 package)
    list(SUBLIST entry 1 2 line_of)
    aparitii_install_line(line ${line_of})
    string(APPEND text "\n  ${program} (Debian: ${package})")
    list(APPEND lines "${line}")
    list(APPEND sudo_lines "${line_sudo}")
  endforeach()
  aparitii_lines(install them "${lines}" "${sudo_lines}")
  message(FATAL_ERROR "${text}${install}")
endfunction()

# aparitii_require(<why> <variable>:<program>:<package>[:<beside>]...):
# finds each program, as find_program(<variable> <program>), and stops
# configure, as aparitii_missing() does, naming those not found.
function(aparitii_require why)
  set(missing)
  foreach(entry IN LISTS ARGN)
    string(REGEX MATCH "^([^:]*):(([^:]*).*)$" entry "${entry}")
    find_program(${CMAKE_MATCH_1} ${CMAKE_MATCH_3})
    if(NOT ${CMAKE_MATCH_1})
      list(APPEND missing ${CMAKE_MATCH_2})
    endif()
  endforeach()
  if(missing)
    aparitii_missing("${why}" ${missing})
  endif()
endfunction()
