# Run by cpack once it has put a package's files together, before it packs
# them.
#
# Modes as a package needs them, whatever the umask of whoever built the
# files or checked the sources out: folders and programs 755, other files
# 644, none writable by group or others.
file(GLOB_RECURSE entries LIST_DIRECTORIES true
  "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
foreach(entry IN LISTS entries)
  if(IS_SYMLINK "${entry}")
    continue()
  endif()
  set(mode OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  if(IS_DIRECTORY "${entry}")
    list(APPEND mode OWNER_EXECUTE GROUP_EXECUTE WORLD_EXECUTE)
  else()
    execute_process(COMMAND test -x "${entry}" RESULT_VARIABLE not_program)
    if(NOT not_program)
      list(APPEND mode OWNER_EXECUTE GROUP_EXECUTE WORLD_EXECUTE)
    endif()
  endif()
  file(CHMOD "${entry}" PERMISSIONS ${mode})
endforeach()
