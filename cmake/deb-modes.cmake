# Run by cpack once it has made a .deb, before it copies it out.
#
# A .deb is an ar archive, whose members CPack writes with the modes that
# the umask gave the files it made them from.  Each member's mode, 8
# characters at 40 bytes into its 60-byte header, is set to that of a file
# that only root writes, as dpkg-deb writes it.
foreach(deb IN LISTS CPACK_PACKAGE_FILES)
  set(mode "${CPACK_TOPLEVEL_DIRECTORY}/ar-mode")
  file(WRITE "${mode}" "100644  ")
  file(SIZE "${deb}" size)
  set(at 8)
  while(at LESS size)
    file(READ "${deb}" header OFFSET ${at} LIMIT 60)
    if(NOT header MATCHES "`\n$")
      message(FATAL_ERROR "${deb}: no ar header at ${at}")
    endif()
    string(SUBSTRING "${header}" 48 10 length)
    string(STRIP "${length}" length)
    math(EXPR field "${at} + 40")
    execute_process(
      COMMAND dd "of=${deb}" bs=1 seek=${field} conv=notrunc status=none
      INPUT_FILE "${mode}" RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "dd of=${deb} seek=${field}: ${status}")
    endif()
    math(EXPR at "${at} + 60 + ${length} + ${length} % 2")
  endwhile()
endforeach()
