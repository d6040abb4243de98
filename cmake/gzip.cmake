# cmake -DGZIP=gzip -DIN=file -DOUT=file.gz -P gzip.cmake
execute_process(COMMAND "${GZIP}" -9n -c "${IN}" OUTPUT_FILE "${OUT}"
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(REMOVE "${OUT}")
  message(FATAL_ERROR "${GZIP} -9n ${IN}: ${status}")
endif()
