# cmake -DFOLDER=... -P fresh.cmake [-- COMMAND...]: FOLDER, emptied, and
# then what COMMAND makes in it, so that nothing of an earlier run is taken
# for this run's: the install of a build, the packages of a CPack
# configuration; the script fails where COMMAND does.  Without COMMAND,
# FOLDER is made, empty.  An option of COMMAND whose value is empty, such
# as the configuration of a build that has none, is left out with it.
file(REMOVE_RECURSE "${FOLDER}")
set(command)
set(after OFF)
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(i RANGE ${last})
  if(after AND CMAKE_ARGV${i} STREQUAL "")
    list(POP_BACK command)
  elseif(after)
    list(APPEND command "${CMAKE_ARGV${i}}")
  elseif(CMAKE_ARGV${i} STREQUAL "--")
    set(after ON)
  endif()
endforeach()
list(LENGTH command words)
if(words EQUAL 0)
  file(MAKE_DIRECTORY "${FOLDER}")
  return()
endif()
execute_process(COMMAND ${command} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  list(JOIN command " " shown)
  message(FATAL_ERROR "${shown}: ${status}")
endif()
