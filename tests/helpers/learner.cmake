# Builds the program as the README's line for Windows builds it (the block
# after the mark <!-- ci: learner-windows -->), with CXX as the line's g++,
# in FOLDER, from a copy of main.cpp there.  What the line then starts,
# aparitii, the tests run under wine.
# cmake -DCXX=... -DSOURCE=... -DFOLDER=... -P learner.cmake
file(READ "${SOURCE}/README.md" readme)
set(mark "<!-- ci: learner-windows -->\n```bat\n")
if(NOT readme MATCHES "\n${mark}g\\+\\+ ([^\n]*) && aparitii\n```\n")
  message(FATAL_ERROR "README.md has no line `g++ ... && aparitii` after "
    "the mark <!-- ci: learner-windows -->")
endif()
separate_arguments(line UNIX_COMMAND "${CMAKE_MATCH_1}")
file(REMOVE_RECURSE "${FOLDER}")
file(MAKE_DIRECTORY "${FOLDER}")
configure_file("${SOURCE}/main.cpp" "${FOLDER}/main.cpp" COPYONLY)
execute_process(COMMAND "${CXX}" ${line} WORKING_DIRECTORY "${FOLDER}"
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the README's line, with ${CXX} as its g++: ${status}")
endif()
if(NOT EXISTS "${FOLDER}/aparitii.exe")
  message(FATAL_ERROR "the README's line made no aparitii.exe")
endif()
