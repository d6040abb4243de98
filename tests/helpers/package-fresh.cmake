# Makes the packages of a CPack configuration in a fresh folder, so that
# no package of an earlier run is taken for one of this run.
# cmake -DCPACK=... -DCONFIG=... -DFOLDER=... [-DBUILD_CONFIG=...]
#   -P package-fresh.cmake
file(REMOVE_RECURSE "${FOLDER}")
set(config)
if(BUILD_CONFIG)
  set(config -C "${BUILD_CONFIG}")
endif()
execute_process(
  COMMAND "${CPACK}" --config "${CONFIG}" -B "${FOLDER}" ${config}
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cpack --config ${CONFIG}: ${status}")
endif()
