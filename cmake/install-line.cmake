# The install lines that README.md and docs/ show, made from .ci/packages,
# for the messages of a build that lacks a tool: each line is a group's
# packages, @name brought in in place, and dpkg first told of the
# architectures of its NAME:ARCH packages.
cmake_policy(VERSION 3.18)
set(APARITII_PACKAGES_FILE ${CMAKE_CURRENT_LIST_DIR}/../.ci/packages)

# The packages of `group`, each once, in `out`.
function(aparitii_group_packages out group)
  file(STRINGS ${APARITII_PACKAGES_FILE} lines REGEX "^${group}[ \t]")
  string(REGEX REPLACE "[ \t]+" ";" words "${lines}")
  list(REMOVE_AT words 0 1)
  set(packages)
  foreach(word IN LISTS words)
    if(word MATCHES "^@(.*)")
      aparitii_group_packages(brought ${CMAKE_MATCH_1})
      list(APPEND packages ${brought})
    elseif(NOT word MATCHES "-$")
      list(APPEND packages ${word})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES packages)
  set(${out} ${packages} PARENT_SCOPE)
endfunction()

# aparitii_install_line(<out> <package> [<beside>]): the line of the first
# group that names `package` itself; or, for a package whose own group has
# no line (mandoc, wine64), of the first that names `beside` and brings
# `package` too.
function(aparitii_install_line out package)
  set(named ${package})
  if(ARGC GREATER 2 AND ARGV2)
    set(named ${ARGV2})
  endif()
  file(STRINGS ${APARITII_PACKAGES_FILE} lines REGEX "^[^# \t]")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "[ \t]+" ";" words "${line}")
    list(GET words 0 group)
    list(REMOVE_AT words 0 1)
    if(named IN_LIST words)
      aparitii_group_packages(packages ${group})
      if(package IN_LIST packages)
        set(archs)
        foreach(name IN LISTS packages)
          if(name MATCHES ":(.*)")
            list(APPEND archs ${CMAKE_MATCH_1})
          endif()
        endforeach()
        list(REMOVE_DUPLICATES archs)
        list(SORT archs)
        set(text)
        foreach(arch IN LISTS archs)
          string(APPEND text "dpkg --add-architecture ${arch} && ")
        endforeach()
        list(JOIN packages " " packages)
        string(APPEND text "apt-get update && apt-get install -y "
          "--no-install-recommends ${packages}")
        set(${out} "${text}" PARENT_SCOPE)
        return()
      endif()
    endif()
  endforeach()
  message(FATAL_ERROR "no group of ${APARITII_PACKAGES_FILE} names "
    "${named} and brings ${package}")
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
  # Stopped in a toolchain file, inside project(), CMake would go on to
  # look for the build program, and say that it is not there, unless it
  # has been found: as CMake finds it for the generator.
  if(NOT CMAKE_MAKE_PROGRAM AND CMAKE_GENERATOR MATCHES "Ninja")
    include(CMakeNinjaFindMake)
  elseif(NOT CMAKE_MAKE_PROGRAM AND CMAKE_GENERATOR STREQUAL "Unix Makefiles")
    include(CMakeUnixFindMake)
  endif()
  message(FATAL_ERROR "${text}")
endfunction()
