# Makes the wine prefix of the tests and keeps one wine server running for
# them: starting a server for each run of the program costs seconds.
# cmake -DWINE=... -DWINESERVER=... -P wine-setup.cmake, with WINEPREFIX set.
#
# The server and the helpers that wineboot starts stay behind: they get a
# log file, not the pipes that this script and CTest would wait on.
file(MAKE_DIRECTORY "$ENV{WINEPREFIX}")
execute_process(COMMAND "${WINESERVER}" -p30
  INPUT_FILE /dev/null OUTPUT_FILE wine.log ERROR_FILE wine.log
  COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND "${WINE}" wineboot --init
  INPUT_FILE /dev/null OUTPUT_FILE wine.log ERROR_FILE wine.log
  COMMAND_ERROR_IS_FATAL ANY)
