# A build that finds no Python: it configures and builds the program, and
# its ctest runs one test, which fails and says that the tests need Python.
# cmake -DSOURCE=... -DBUILD=... -DGENERATOR=... -DCXX=... -P without-python.cmake
file(REMOVE_RECURSE "${BUILD}")
foreach(step
    "${CMAKE_COMMAND};-S;${SOURCE};-B;${BUILD};-G;${GENERATOR};-DCMAKE_CXX_COMPILER=${CXX};-DCMAKE_DISABLE_FIND_PACKAGE_Python3=ON"
    "${CMAKE_COMMAND};--build;${BUILD}")
  execute_process(COMMAND ${step} RESULT_VARIABLE status
    OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${step}: ${status}\n${out}")
  endif()
endforeach()
execute_process(COMMAND ${CMAKE_CTEST_COMMAND} --output-on-failure
  WORKING_DIRECTORY "${BUILD}" RESULT_VARIABLE status
  OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(status EQUAL 0)
  message(FATAL_ERROR "ctest passed in a build without Python:\n${out}")
endif()
if(NOT out MATCHES "the tests need Python 3")
  message(FATAL_ERROR "ctest failed without naming Python:\n${out}")
endif()
message(STATUS "without Python: the program built, and ctest said why it failed")
