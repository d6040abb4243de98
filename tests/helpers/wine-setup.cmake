# Makes the wine prefix of the tests and keeps one wine server running for
# them: starting a server for each run of the program costs seconds.
# cmake -DWINE=... -DWINESERVER=... -P wine-setup.cmake, with WINEPREFIX set.
#
# The server and the helpers that wineboot starts stay behind: they get a
# log file, not the pipes that this script and CTest would wait on.  Wine 5
# (Debian 11), on a busy machine, has once failed wineboot at once where
# the same build passed on its next run: each step is tried twice, and a
# failure shows the log.
file(MAKE_DIRECTORY "$ENV{WINEPREFIX}")
foreach(step "${WINESERVER};-p30" "${WINE};wineboot;--init")
  foreach(try 1 2)
    execute_process(COMMAND ${step}
      INPUT_FILE /dev/null OUTPUT_FILE wine.log ERROR_FILE wine.log
      RESULT_VARIABLE status)
    if(status EQUAL 0)
      break()
    endif()
  endforeach()
  if(NOT status EQUAL 0)
    file(READ wine.log log)
    message(FATAL_ERROR "${step}: ${status}, twice; wine.log:\n${log}")
  endif()
endforeach()
