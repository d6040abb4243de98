# Stops the wine server of the tests and removes the folder of its socket,
# which wine makes in the temporary folder and names in the prefix's
# wineserver file.  The tests give wine no TMPDIR of their own: the server
# of Debian 13's wine 10 dies at start with any TMPDIR set.
# cmake -DWINESERVER=... -P wine-stop.cmake, with WINEPREFIX set.
# -k fails where no server runs any more (it ends a few seconds after its
# last program); -w then returns at once.
execute_process(COMMAND "${WINESERVER}" -k)
execute_process(COMMAND "${WINESERVER}" -w RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${WINESERVER} -w: ${status}")
endif()
set(record "$ENV{WINEPREFIX}/wineserver")
if(EXISTS "${record}")
  file(READ "${record}" name)
  string(STRIP "${name}" name)
  set(tmp "$ENV{TMPDIR}")
  if(NOT tmp)
    set(tmp /tmp)
  endif()
  if(name MATCHES "^wine-[A-Za-z0-9]+$")
    file(REMOVE_RECURSE "${tmp}/${name}")
  endif()
endif()
