# The time that the packages and the Windows program record, as `epoch`:
# the packager's SOURCE_DATE_EPOCH, else that of this version's entry of
# debian/changelog, which dpkg-parsechangelog reads.
set(epoch "$ENV{SOURCE_DATE_EPOCH}")
if(epoch STREQUAL "")
  execute_process(COMMAND dpkg-parsechangelog -STimestamp
    -l "${CMAKE_CURRENT_LIST_DIR}/../debian/changelog"
    OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE failed)
endif()
if(NOT epoch MATCHES "^[0-9]+$")
  message(FATAL_ERROR "No time to record: SOURCE_DATE_EPOCH is not set, "
    "and dpkg-parsechangelog (Debian: dpkg-dev) does not read "
    "debian/changelog (${failed}).")
endif()
