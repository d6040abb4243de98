# Configure stops on a character that the path of the sources or of the
# build may not hold, naming it and the path, before CMake, Ninja or Make
# fail on it in words that do not name the path: docs/building.md says,
# under "Any folder", which tool cannot take each.  Included before
# project(), the first to fail on some.  A backslash never gets here: CMake
# reads it as / in the sources' path, and stops at a folder not there.
function(aparitii_check_folder what path)
  set(refused "\":a double quote" "$\{:a dollar sign before a brace"
    "|:a vertical bar" "#:a number sign" "<:a less-than sign"
    ">:a greater-than sign")
  if(CMAKE_GENERATOR MATCHES "Ninja" AND CMAKE_EXPORT_COMPILE_COMMANDS)
    list(APPEND refused "$:a dollar sign")
  elseif(CMAKE_GENERATOR MATCHES "Makefiles")
    list(APPEND refused "::a colon")
  endif()
  set(faults)
  string(FIND "${path}" ";" at)
  if(NOT at EQUAL -1)
    string(APPEND faults "\nIt holds a semicolon, ;.")
  endif()
  foreach(entry IN LISTS refused)
    string(REGEX MATCH "^(.[^:]*):(.*)$" entry "${entry}")
    string(FIND "${path}" "${CMAKE_MATCH_1}" at)
    if(NOT at EQUAL -1)
      string(APPEND faults "\nIt holds ${CMAKE_MATCH_2}, ${CMAKE_MATCH_1}.")
    endif()
  endforeach()
  string(ASCII 1 first)
  string(ASCII 31 last)
  string(ASCII 127 delete)
  if(path MATCHES "[${first}-${last}${delete}]")
    string(APPEND faults "\nIt holds a control character (a tab, a line end).")
  endif()
  if(faults)
    message(FATAL_ERROR "The path of the ${what}\n  ${path}\nholds a "
      "character that a tool of the build cannot take in a path.${faults}\n"
      "docs/building.md says, under \"Any folder\", which tool cannot take "
      "each: build in a folder whose path holds none of them.")
  endif()
endfunction()

aparitii_check_folder(sources "${CMAKE_SOURCE_DIR}")
aparitii_check_folder(build "${CMAKE_BINARY_DIR}")
