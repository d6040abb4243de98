# The files of the release: those that MANIFEST, a file of the release
# itself, lists, one a line.  Every copy of the sources carries it, so any
# copy knows its files: a clone, a tree unpacked from the source package,
# or a snapshot of a commit with no git.  In a git work tree it must be
# what git tracks, so that no file is left out unnoticed.
#
# Included, with `tree` (the top of the sources) and `git` (git, or empty)
# set, it sets `files`, the list; or run on its own, as a check:
#   cmake -DTREE=... -DGIT=... -P manifest.cmake
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  set(tree "${TREE}")
  set(git "${GIT}")
endif()
if(NOT EXISTS "${tree}/MANIFEST")
  message(FATAL_ERROR "${tree} has no MANIFEST: its release files are not "
    "known")
endif()
file(READ "${tree}/MANIFEST" files)
if(git AND EXISTS "${tree}/.git")
  execute_process(
    COMMAND "${git}" -C "${tree}" -c core.quotePath=false ls-files
    OUTPUT_VARIABLE tracked ERROR_VARIABLE said RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "git ls-files in ${tree} failed (${status}): ${said}")
  endif()
  if(NOT tracked STREQUAL files)
    message(FATAL_ERROR "${tree}/MANIFEST is not the list of the files "
      "that git tracks there: make it again with `git ls-files > MANIFEST` "
      "(a new file is added to git first)")
  endif()
endif()
string(REGEX REPLACE "\n$" "" files "${files}")
string(REPLACE ";" "\\;" files "${files}")
string(REPLACE "\n" ";" files "${files}")
foreach(name IN LISTS files)
  # git quotes a name that holds a quote, a backslash or a control
  # character: such a name could not be matched.
  if(name MATCHES "^\"")
    message(FATAL_ERROR "${name}: a name that CPack cannot take")
  endif()
  if(NOT EXISTS "${tree}/${name}")
    message(FATAL_ERROR "${tree}/${name} is a file of the release, but it "
      "is not there")
  endif()
endforeach()
