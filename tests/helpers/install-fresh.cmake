# Installs the build into a fresh prefix, stripped, as a user gets it.
# cmake -DBUILD=... -DPREFIX=... [-DCONFIG=...] -P install-fresh.cmake
file(REMOVE_RECURSE "${PREFIX}")
set(config)
if(CONFIG)
  set(config --config "${CONFIG}")
endif()
execute_process(
  COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --strip --prefix "${PREFIX}"
    ${config}
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install ${BUILD}: ${status}")
endif()
