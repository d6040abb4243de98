# Read by cpack before it makes each package.
cmake_policy(VERSION 3.18)
#
# The time recorded for every file: the packager's SOURCE_DATE_EPOCH, else
# this version's.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  set(ENV{SOURCE_DATE_EPOCH} "${CPACK_APARITII_EPOCH}")
endif()
# A zip records the time of day of its files in local time: UTC, so that
# the time zone of the packager leaves no trace.
set(ENV{TZ} UTC0)

set(source OFF)
if(CPACK_PACKAGE_FILE_NAME STREQUAL CPACK_SOURCE_PACKAGE_FILE_NAME)
  set(source ON)
endif()

# The Linux archive's text promises a program that needs no shared
# library: a build that did not link it so makes no archive.
if(NOT source AND CPACK_APARITII_PACKAGE STREQUAL "tgz"
   AND NOT CPACK_APARITII_STATIC)
  message(FATAL_ERROR "no Linux archive from this build: its program is not "
    "linked static, which the archive promises (configure with "
    "APARITII_STATIC=ON, with a toolchain that can link static)")
endif()

# A static program holds the code of the libraries it was linked with:
# its archive carries their notices and licences (cpack.cmake).
if(NOT source AND CPACK_APARITII_PACKAGE MATCHES "^(tgz|zip)$"
   AND CPACK_APARITII_STATIC AND NOT CPACK_APARITII_NOTICES)
  message(FATAL_ERROR "no archive from this build: its program is linked "
    "static, and the notices of the libraries in it need Python 3 and "
    "dpkg-query, which were not found when it was configured")
endif()

# An archive's top folder is one of its members, with its own time and
# mode: the files are installed into it.
if(CPACK_APARITII_PACKAGE MATCHES "^(tgz|zip)$" AND NOT source)
  set(CPACK_PACKAGING_INSTALL_PREFIX "/${CPACK_PACKAGE_FILE_NAME}")
endif()

# The source package's files are the release's, which package.cmake
# copies: CPack stages none.
if(source)
  set(CPACK_APARITII_PACKAGE source)
  set(CPACK_EXTERNAL_ENABLE_STAGING OFF)
endif()

# CPack's External generator writes its own account of what it staged,
# NAME.json, and copies it where the packages go, as if it were one: it
# goes into CPack's work folder instead.  package.cmake puts the package,
# and its SHA-256, where the packages go.
set(CPACK_OUTPUT_FILE_PREFIX "${CPACK_PACKAGE_DIRECTORY}/_CPack_Packages")
