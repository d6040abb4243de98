# Read by cpack before it makes each package.
#
# The time recorded for every file: the packager's SOURCE_DATE_EPOCH, else
# this version's.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  set(ENV{SOURCE_DATE_EPOCH} "${CPACK_APARITII_EPOCH}")
endif()
# A zip records the time of day of its files in local time: UTC, so that
# the time zone of the packager leaves no trace.
set(ENV{TZ} UTC0)

# The source package holds what git tracks, where the source tree is a git
# work tree of its own: whatever else lies there (a build, a file not yet
# added) is left out.  Elsewhere, as in a tree unpacked from a source
# package, it holds the tree but its builds.
if(CPACK_INSTALLED_DIRECTORIES STREQUAL "${CPACK_APARITII_SOURCE_DIR};/"
   AND CPACK_APARITII_GIT AND EXISTS "${CPACK_APARITII_SOURCE_DIR}/.git")
  execute_process(
    COMMAND "${CPACK_APARITII_GIT}" -C "${CPACK_APARITII_SOURCE_DIR}"
      -c core.quotePath=false ls-files --others --directory
    OUTPUT_VARIABLE untracked OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "git ls-files in ${CPACK_APARITII_SOURCE_DIR}: ${status}")
  endif()
  string(REPLACE ";" "\\;" untracked "${untracked}")
  string(REPLACE "\n" ";" untracked "${untracked}")
  foreach(name IN LISTS untracked)
    # git quotes a name that holds a quote, a backslash or a control
    # character: such a name could not be matched to be left out.
    if(name MATCHES "^\"")
      message(FATAL_ERROR "cannot leave ${name} out of the source package: "
        "move it out of the source tree")
    endif()
    string(REGEX REPLACE "([][+.*()^$?|\\\\])" "\\\\\\1" name "${name}")
    if(NOT name MATCHES "/$")
      string(APPEND name "$")
    endif()
    list(APPEND CPACK_IGNORE_FILES "${CPACK_APARITII_SOURCE_REGEX}${name}")
  endforeach()
endif()
