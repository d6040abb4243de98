# NEWS lists the versions, the newest first, each an entry of its own: a
# heading `aparitii VERSION (YYYY-MM-DD)`, a blank line, and what changed,
# each change a `  * ` item, as a Debian changelog writes them.  The
# newest entry is this version's: its date is the time that the packages
# record for their files (APARITII_EPOCH), and the Debian changelog is made
# of every entry.  Changing the version is raising project()'s and adding
# its entry at the top of NEWS; configure stops where the two disagree.
#
# Sets APARITII_NEWS, the versions, newest first; for each VERSION of them,
# APARITII_NEWS_<VERSION>_EPOCH and APARITII_NEWS_<VERSION>_CHANGES; and
# APARITII_EPOCH.
set(news ${CMAKE_CURRENT_LIST_DIR}/../NEWS)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${news})
find_program(APARITII_DATE date REQUIRED)
file(STRINGS ${news} lines)
set(APARITII_NEWS)
set(version)
foreach(line IN LISTS lines)
  if(line MATCHES "^${PROJECT_NAME} ([0-9][^ ]*) \\(([0-9]+-[0-9]+-[0-9]+)\\)$")
    set(version ${CMAKE_MATCH_1})
    list(APPEND APARITII_NEWS ${version})
    # Midnight UTC of the date, in seconds since 1970, as GNU date counts.
    execute_process(COMMAND ${APARITII_DATE} -u -d ${CMAKE_MATCH_2} +%s
      OUTPUT_VARIABLE APARITII_NEWS_${version}_EPOCH
      OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_VARIABLE why RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "NEWS: ${version}'s date: ${why}")
    endif()
    set(APARITII_NEWS_${version}_CHANGES)
  elseif(version AND line MATCHES "^  ")
    string(APPEND APARITII_NEWS_${version}_CHANGES "${line}\n")
  elseif(NOT line STREQUAL "")
    message(FATAL_ERROR "NEWS: neither the heading of an entry "
      "(${PROJECT_NAME} VERSION (YYYY-MM-DD)) nor a change of one: ${line}")
  endif()
endforeach()
list(GET APARITII_NEWS 0 newest)
if(NOT newest STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "NEWS's newest entry is ${newest}, but the project's "
    "version is ${PROJECT_VERSION}: a new version gets its entry at the top "
    "of NEWS")
endif()
# Each entry is later than the one below it: the .deb's changelog, made
# of them, must grow newer upwards, as dpkg and lintian read it.
set(later)
foreach(version IN LISTS APARITII_NEWS)
  if(NOT APARITII_NEWS_${version}_CHANGES)
    message(FATAL_ERROR "NEWS: the entry of ${version} names no change")
  endif()
  if(later AND NOT APARITII_NEWS_${later}_EPOCH GREATER
     APARITII_NEWS_${version}_EPOCH)
    message(FATAL_ERROR "NEWS: ${later} is dated no later than ${version}, "
      "the entry below it")
  endif()
  set(later ${version})
endforeach()
set(APARITII_EPOCH ${APARITII_NEWS_${PROJECT_VERSION}_EPOCH})
