# aparitii_need(PAGE VARIABLE:PROGRAM:PACKAGE...): configure stops where a
# VARIABLE names no program found, with one message that names each
# PROGRAM missing, its Debian package, and PAGE, the section of the
# documents whose line installs it.
function(aparitii_need page)
  set(missing)
  foreach(entry IN LISTS ARGN)
    string(REPLACE ":" ";" entry "${entry}")
    list(GET entry 0 variable)
    if(NOT ${variable})
      list(GET entry 1 program)
      list(GET entry 2 package)
      string(APPEND missing "\n    ${program} (Debian: ${package})")
    endif()
  endforeach()
  if(missing)
    message(FATAL_ERROR "This build needs what is not here:${missing}\n"
      "The line that installs it is in ${page}.")
  endif()
endfunction()
