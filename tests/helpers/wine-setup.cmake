# Makes the wine prefix of the tests and keeps one wine server running for
# them: starting a server for each run of the program costs seconds.
# cmake -DWINE=... -DWINESERVER=... -P wine-setup.cmake, with WINEPREFIX set.
#
# The server and the helpers that wineboot starts stay behind: they get a
# log file, not the pipes that this script and CTest would wait on.
file(MAKE_DIRECTORY "$ENV{WINEPREFIX}")
foreach(step "${WINESERVER};-p30" "${WINE};wineboot;--init")
  execute_process(COMMAND ${step}
    INPUT_FILE /dev/null OUTPUT_FILE wine.log ERROR_FILE wine.log
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${step}: ${status} (see wine.log)")
  endif()
endforeach()
