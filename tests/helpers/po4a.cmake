# The translations made again by po4a from the committed PO files, in
# FOLDER, without touching the sources, and finished as po/finish.py
# finishes them: each is the committed one.
# cmake -DPO4A=... -DSOURCE=... -DFOLDER=... -P po4a.cmake
# po4a hands the paths of the PO files to gettext's tools unquoted: it runs
# in FOLDER, where they hold no blank, wherever the sources lie.
file(REMOVE_RECURSE "${FOLDER}")
file(MAKE_DIRECTORY "${FOLDER}/po")
file(COPY "${SOURCE}/po/ro.po" DESTINATION "${FOLDER}/po")
foreach(step "${PO4A};--no-update;--keep;0;--force;--srcdir;${SOURCE};--destdir;.;${SOURCE}/po/po4a.cfg"
    "python3;${SOURCE}/po/finish.py;.")
  execute_process(COMMAND ${step} WORKING_DIRECTORY "${FOLDER}"
    RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "${step}: ${failed}")
  endif()
endforeach()
# Not file(GLOB): the folder's path may hold what a pattern reads, as [ ].
execute_process(COMMAND find . -type f ! -path ./po/ro.po -printf "%P\n"
  WORKING_DIRECTORY "${FOLDER}" OUTPUT_VARIABLE made)
string(REGEX REPLACE "\n$" "" made "${made}")
string(REPLACE "\n" ";" made "${made}")
if(NOT made)
  message(FATAL_ERROR "po4a made no translation")
endif()
foreach(file IN LISTS made)
  file(READ "${FOLDER}/${file}" new)
  file(READ "${SOURCE}/${file}" old)
  if(NOT new STREQUAL old)
    message(SEND_ERROR "${file} is not what po4a makes of its English and "
      "po/ro.po: run po4a po/po4a.cfg && python3 po/finish.py . there")
  endif()
endforeach()
message(STATUS "made again, the same: ${made}")
