# The characters that the path of the sources or of the build may not
# hold, each with the tool that cannot take it: configure stops on them,
# naming each and the path, before CMake, Ninja or Make fail on it in
# words of their own that do not name the path.  Included before project(),
# which is the first to fail on some of them; docs/building.md lists them.
# A backslash never gets here: CMake reads it as a / in the path of the
# sources, and stops, before any file of this project, at a folder that
# does not exist.
function(aparitii_check_folder what path)
  string(CONCAT brace "$" "{")
  set(refused "\":a double quote:CMake writes, unquoted, into files of its own that it then cannot read"
    "${brace}:a dollar sign before a brace:CMake reads as a variable in the checks that it compiles (try_compile), which then find no such file"
    "|:a vertical bar:Ninja and Make read as the end of a build step's inputs")
  foreach(char "#:a number sign" "<:a less-than sign" ">:a greater-than sign")
    list(APPEND refused "${char}:CMake refuses in the names of the files that the build makes")
  endforeach()
  if(CMAKE_GENERATOR MATCHES "Ninja" AND CMAKE_EXPORT_COMPILE_COMMANDS)
    list(APPEND refused "$:a dollar sign:CMake's Ninja generator (${CMAKE_VERSION}) writes as $$ into compile_commands.json, where clang-tidy and editors then find no such file (CMAKE_EXPORT_COMPILE_COMMANDS, which every preset sets)")
  elseif(CMAKE_GENERATOR MATCHES "Makefiles")
    list(APPEND refused "::a colon:Make reads as the end of a rule's targets")
  endif()
  set(faults)
  string(ASCII 59 semicolon)
  string(FIND "${path}" "${semicolon}" at)
  if(NOT at EQUAL -1)
    string(APPEND faults "\nIt holds a semicolon, ${semicolon}, which "
      "separates CMake's lists, so that CMake splits the path there.")
  endif()
  foreach(entry IN LISTS refused)
    string(REGEX MATCH "^(.[^:]*):([^:]*):(.*)$" entry "${entry}")
    string(FIND "${path}" "${CMAKE_MATCH_1}" at)
    if(NOT at EQUAL -1)
      string(APPEND faults "\nIt holds ${CMAKE_MATCH_2}, ${CMAKE_MATCH_1}, "
        "which ${CMAKE_MATCH_3}.")
    endif()
  endforeach()
  string(ASCII 1 first)
  string(ASCII 31 last)
  string(ASCII 127 delete)
  if(path MATCHES "[${first}-${last}${delete}]")
    string(APPEND faults "\nIt holds a control character (a tab, a line "
      "end), at which Ninja and Make end a name.")
  endif()
  if(faults)
    message(FATAL_ERROR "The path of the ${what}\n  ${path}\nholds a "
      "character that a tool of the build cannot take in a path.${faults}\n"
      "Build in a folder whose path holds none of those that "
      "docs/building.md names under \"Any folder\".")
  endif()
endfunction()

aparitii_check_folder(sources "${CMAKE_SOURCE_DIR}")
aparitii_check_folder(build "${CMAKE_BINARY_DIR}")
