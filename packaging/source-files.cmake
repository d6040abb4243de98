# What the source package leaves out of the tree, as CPACK_IGNORE_FILES:
# read by project-config.cmake, for the source package only.
# The files of the release, which MANIFEST lists (manifest.cmake): whatever
# else lies in the tree, such as a build in a folder of any name, is left
# out.
set(tree "${CPACK_APARITII_SOURCE_DIR}")
set(git "${CPACK_APARITII_GIT}")
include("${tree}/cmake/manifest.cmake")

# Every folder that holds a listed file, up to the top.
set(folders)
foreach(name IN LISTS files)
  get_filename_component(folder "${name}" DIRECTORY)
  while(folder)
    list(APPEND folders "${folder}")
    get_filename_component(folder "${folder}" DIRECTORY)
  endwhile()
endforeach()
list(REMOVE_DUPLICATES folders)

# Left out: each name in a folder of the release that is neither a listed
# file nor such a folder.  CPack matches a pattern against each file's
# path, and against each folder's with a / after it.
function(escaped out name)
  string(REGEX REPLACE "([][+.*()^$?|\\\\])" "\\\\\\1" name "${name}")
  set(${out} "${name}" PARENT_SCOPE)
endfunction()
escaped(top "${tree}")
function(leave_out under)
  file(GLOB names LIST_DIRECTORIES true RELATIVE "${tree}" "${tree}${under}/*")
  foreach(name IN LISTS names)
    if(name IN_LIST folders)
      leave_out("/${name}")
    elseif(NOT name IN_LIST files)
      escaped(pattern "${name}")
      if(IS_DIRECTORY "${tree}/${name}" AND NOT IS_SYMLINK "${tree}/${name}")
        list(APPEND CPACK_IGNORE_FILES "^${top}/${pattern}/")
      else()
        list(APPEND CPACK_IGNORE_FILES "^${top}/${pattern}$")
      endif()
    endif()
  endforeach()
  set(CPACK_IGNORE_FILES "${CPACK_IGNORE_FILES}" PARENT_SCOPE)
endfunction()
set(CPACK_IGNORE_FILES)
leave_out("")
