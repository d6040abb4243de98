# Run by cpack's External generator once it has staged a package's files
# (a build's, as `cmake --install --strip` installs them, or the source
# package's): makes the package with the tool of its format, its SHA-256
# beside it.  Every folder is a member, each owned by 0:0 (a zip records
# no owner), 755 or 644, of the version's time, in the order of names: the
# same bytes whoever makes it and wherever.
cmake_minimum_required(VERSION 3.19)
include("${CPACK_APARITII_SOURCE}/cmake/epoch.cmake")
set(top "${CPACK_PACKAGE_FILE_NAME}")
get_filename_component(root "${CPACK_TEMPORARY_DIRECTORY}" DIRECTORY)
set(folder "${root}/${top}")

if(top STREQUAL CPACK_SOURCE_PACKAGE_FILE_NAME)
  list(TRANSFORM CPACK_APARITII_LEAVE_OUT PREPEND --exclude=./)
  file(MAKE_DIRECTORY "${folder}")
  execute_process(COMMAND_ERROR_IS_FATAL ANY
    COMMAND tar -C "${CPACK_APARITII_SOURCE}" ${CPACK_APARITII_LEAVE_OUT}
    --exclude=__pycache__ --exclude-tag-all=CMakeCache.txt -cf - .
    COMMAND tar -xf - -C "${folder}")
  # A build in the sources' own folder marks the whole tree as a build.
  if(NOT EXISTS "${folder}/CMakeLists.txt")
    message(FATAL_ERROR "No source package: the sources hold a build "
      "(CMakeCache.txt) at their top; build in a folder of its own")
  endif()
elseif(CPACK_APARITII_TEXTS)
  execute_process(COMMAND_ERROR_IS_FATAL ANY
    COMMAND cp -t "${folder}" -- ${CPACK_APARITII_TEXTS})
  # The Linux archive's text promises a program that needs no shared
  # library and no loader.
  if(NOT top MATCHES "-windows")
    execute_process(COMMAND env LC_ALL=C "${CPACK_APARITII_READELF}" -l -d
      "${folder}/${CPACK_APARITII_PROGRAM}" OUTPUT_VARIABLE headers)
    if(NOT headers MATCHES "Program Headers" OR
        headers MATCHES "\\(NEEDED\\)|INTERP")
      message(FATAL_ERROR "No ${top}: its program is not linked static, "
        "as its text promises (APARITII_STATIC=ON, with a toolchain that can)")
    endif()
  endif()
  if(CPACK_APARITII_NOTICES)
    execute_process(COMMAND_ERROR_IS_FATAL ANY
      COMMAND ${CPACK_APARITII_NOTICES} "${folder}" "${epoch}")
  endif()
endif()

execute_process(COMMAND_ERROR_IS_FATAL ANY
  COMMAND chmod -R u=rwX,go=rX "${folder}")
execute_process(COMMAND_ERROR_IS_FATAL ANY
  COMMAND find "${folder}" -exec touch -h -d "@${epoch}" {} +)
if(top MATCHES "-windows")
  set(name "${top}.zip")
  # A zip records its members' times of day in local time: UTC.
  set(ENV{TZ} UTC0)
  execute_process(COMMAND_ERROR_IS_FATAL ANY
    COMMAND find "${top}" COMMAND env LC_ALL=C sort
    COMMAND zip -X -9 -q -@ "${name}" WORKING_DIRECTORY "${root}")
else()
  set(name "${top}.tar.gz")
  execute_process(COMMAND_ERROR_IS_FATAL ANY
    COMMAND tar -C "${root}" --format=gnu --sort=name --owner=0 --group=0
    --numeric-owner -cf - "${top}" COMMAND gzip -9n OUTPUT_FILE "${root}/${name}")
endif()
file(SHA256 "${root}/${name}" digest)
file(RENAME "${root}/${name}" "${CPACK_PACKAGE_DIRECTORY}/${name}")
file(WRITE "${CPACK_PACKAGE_DIRECTORY}/${name}.sha256" "${digest}  ${name}\n")
message(STATUS "package: ${CPACK_PACKAGE_DIRECTORY}/${name}, its SHA-256 in ${name}.sha256")
