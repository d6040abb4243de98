# Run by cpack once it has made a package, before it copies it out and
# writes its SHA-256.
#
# CPack packs an archive's members in the order in which the file system
# lists the files, records the builder's user and group as their owner,
# and counts the size of a .deb's folders as the file system reports them.
# Each package is written again here from the same files, so that it is the
# same bytes on any file system and whoever builds it: its members sorted
# by name, each owned by 0:0 (root) and recording the version's time, with
# GNU tar and gzip -n, dpkg-deb for a .deb and, for a zip, repack-zip.py.
set(time "$ENV{SOURCE_DATE_EPOCH}")

function(run what)
  execute_process(${ARGN} RESULTS_VARIABLE statuses)
  foreach(status IN LISTS statuses)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "${what}: ${statuses}")
    endif()
  endforeach()
endfunction()

foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(CPACK_GENERATOR STREQUAL "TGZ")
    # The folder that the installation staged is the archive's top.
    find_program(APARITII_TAR tar REQUIRED)
    find_program(APARITII_GZIP gzip REQUIRED)
    get_filename_component(top "${CPACK_PACKAGING_INSTALL_PREFIX}" NAME)
    run("tar of ${CPACK_TEMPORARY_DIRECTORY}/${top}"
      COMMAND "${APARITII_TAR}" -C "${CPACK_TEMPORARY_DIRECTORY}"
        --format=gnu --sort=name --owner=0 --group=0 --numeric-owner
        "--mtime=@${time}" -cf - "${top}"
      COMMAND "${APARITII_GZIP}" -9n
      OUTPUT_FILE "${package}")
  elseif(CPACK_GENERATOR STREQUAL "ZIP")
    if(NOT CPACK_APARITII_PYTHON)
      message(FATAL_ERROR "a zip needs Python 3, which writes its members "
        "in order, owned by root: it was not found when the build was "
        "configured")
    endif()
    run("repack-zip.py ${package}"
      COMMAND "${CPACK_APARITII_PYTHON}"
        "${CMAKE_CURRENT_LIST_DIR}/repack-zip.py" "${package}")
  elseif(CPACK_GENERATOR STREQUAL "DEB")
    # Unpacked under umask 022, which keeps the modes that the package
    # records; built again by dpkg-deb, which lists the files sorted,
    # owned by root, and writes the .deb's own members 644.  Installed-Size is counted as dpkg-gencontrol
    # counts it: each file's size in KiB, rounded up, and 1 for each
    # folder, the top one included.
    find_program(APARITII_DPKG_DEB dpkg-deb REQUIRED)
    set(tree "${CPACK_TOPLEVEL_DIRECTORY}/repacked")
    file(REMOVE_RECURSE "${tree}")
    run("dpkg-deb -R ${package}"
      COMMAND sh -c "umask 022 && exec \"$0\" -R \"$1\" \"$2\""
        "${APARITII_DPKG_DEB}" "${package}" "${tree}")
    file(GLOB_RECURSE entries LIST_DIRECTORIES true "${tree}/*")
    set(kib 1)
    foreach(entry IN LISTS entries)
      if(entry MATCHES "^${tree}/DEBIAN(/|$)")
        continue()
      elseif(IS_DIRECTORY "${entry}" OR IS_SYMLINK "${entry}")
        math(EXPR kib "${kib} + 1")
      else()
        file(SIZE "${entry}" size)
        math(EXPR kib "${kib} + (${size} + 1023) / 1024")
      endif()
    endforeach()
    file(READ "${tree}/DEBIAN/control" control)
    string(REGEX REPLACE "\nInstalled-Size: [0-9]+\n"
      "\nInstalled-Size: ${kib}\n" control "${control}")
    file(WRITE "${tree}/DEBIAN/control" "${control}")
    # dpkg-deb only lowers a time to SOURCE_DATE_EPOCH: a time that is yet
    # to come, a version dated tomorrow, would leave the files' own.
    run("touch -d @${time} ${tree}"
      COMMAND find "${tree}" -exec touch -h -d "@${time}" {} +)
    run("dpkg-deb -b ${tree}"
      COMMAND "${APARITII_DPKG_DEB}" --root-owner-group -Zxz -b "${tree}"
        "${package}"
      OUTPUT_QUIET)
    file(REMOVE_RECURSE "${tree}")
  endif()
endforeach()
