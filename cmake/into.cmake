# cmake -DOUT=file -P into.cmake COMMAND [ARG...]
# Runs the command with its standard output into OUT, made with its folder;
# OUT is removed if the command fails.
math(EXPR last "${CMAKE_ARGC} - 1")
set(command)
foreach(i RANGE 1 ${last})
  if(DEFINED script AND i GREATER script)
    list(APPEND command "${CMAKE_ARGV${i}}")
  elseif(CMAKE_ARGV${i} STREQUAL "-P")
    math(EXPR script "${i} + 1")
  endif()
endforeach()
get_filename_component(folder "${OUT}" DIRECTORY)
file(MAKE_DIRECTORY "${folder}")
execute_process(COMMAND ${command} OUTPUT_FILE "${OUT}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(REMOVE "${OUT}")
  message(FATAL_ERROR "${command}: ${status}")
endif()
