# Run by cpack (its External generator) once it has staged a package's
# files, as `cmake --install --strip` installs them, into
# CPACK_TEMPORARY_DIRECTORY: makes the package from them, once, with the
# tool of its format, and writes it, with its SHA-256, where cpack puts the
# packages.  The source package's files are copied here from the tree.
#
# Every folder is a member, the top one included; every member is owned by
# root (0:0) and records the version's time (SOURCE_DATE_EPOCH,
# project-config.cmake); folders and programs are 755 and other files 644,
# whatever the umask; and the members are in the order of their names, so
# that the package is the same bytes on any file system and whoever makes
# it.  A zip, which Info-ZIP's zip writes without its extra fields (-X),
# records no owner at all, and the time only as its DOS time.
cmake_policy(VERSION 3.18)

set(kind "${CPACK_APARITII_PACKAGE}")
set(time "$ENV{SOURCE_DATE_EPOCH}")
set(root "${CPACK_TEMPORARY_DIRECTORY}")
set(work "${CPACK_TOPLEVEL_DIRECTORY}")
set(top "${CPACK_PACKAGE_FILE_NAME}")
set(ending .tar.gz)
if(kind STREQUAL "zip")
  set(ending .zip)
elseif(kind STREQUAL "deb")
  set(ending .deb)
endif()
set(name "${CPACK_PACKAGE_FILE_NAME}${ending}")
set(made "${work}/${name}")
set(package "${CPACK_PACKAGE_DIRECTORY}/${name}")
# An earlier run's package goes first: a run that fails leaves none.
file(REMOVE "${made}" "${package}" "${package}.sha256")

function(run what)
  execute_process(${ARGN} RESULTS_VARIABLE statuses)
  foreach(status IN LISTS statuses)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "${what}: ${statuses}")
    endif()
  endforeach()
endfunction()

function(tool variable name package)
  if(NOT ${variable})
    find_program(${variable} ${name})
  endif()
  if(NOT ${variable})
    message(FATAL_ERROR "${name} makes this package, and it is not here "
      "(Debian: ${package})")
  endif()
  set(${variable} "${${variable}}" PARENT_SCOPE)
endfunction()

if(kind STREQUAL "source")
  # The files that MANIFEST lists, in a folder named as the package.
  set(tree "${CPACK_APARITII_SOURCE_DIR}")
  set(git "${CPACK_APARITII_GIT}")
  include("${tree}/cmake/manifest.cmake")
  file(MAKE_DIRECTORY "${root}/${top}")
  run("cp --parents of the files of ${tree}/MANIFEST"
    COMMAND cp --parents -t "${root}/${top}" -- ${files}
    WORKING_DIRECTORY "${tree}")
endif()

# An archive's texts and terms, at its top (cpack.cmake).
if(kind MATCHES "^(tgz|zip)$")
  file(COPY ${CPACK_APARITII_TEXTS} DESTINATION "${root}/${top}")
endif()

# A static program's package gets the notices of the libraries in it
# (cpack.cmake), written from the program as the package holds it,
# stripped, whose checksum the SPDX document names.
if(CPACK_APARITII_NOTICES AND kind MATCHES "^(tgz|zip)$")
  set(folder "${root}/${top}/${CPACK_APARITII_NOTICES_FOLDER}")
  set(crlf)
  if(kind STREQUAL "zip")
    set(crlf --crlf)
  endif()
  file(MAKE_DIRECTORY "${folder}")
  run("notices.py"
    COMMAND "${CPACK_APARITII_NOTICES_PYTHON}" "${CPACK_APARITII_NOTICES_SCRIPT}"
      "${CPACK_APARITII_LINK_MAP}" "${root}/${top}" "${CPACK_APARITII_PROGRAM}"
      "${folder}/libraries.txt" "${folder}/${CPACK_PACKAGE_NAME}.spdx.json"
      --terms "${CPACK_APARITII_TERMS}" --title "${CPACK_APARITII_TITLE}"
      --name "${CPACK_PACKAGE_NAME}" --version "${CPACK_PACKAGE_VERSION}"
      --epoch "${time}" --preset "${CPACK_APARITII_PRESET}"
      --dpkg-query "${CPACK_APARITII_DPKG_QUERY}" ${crlf})
endif()

if(kind STREQUAL "deb")
  # As Debian's own packages are made: in a work folder whose debian/
  # holds the control file and the changelog (cpack.cmake, debian.cmake),
  # and the package's files in debian/PACKAGE.  dpkg-shlibdeps computes
  # the Depends from the program and the symbols files of the libraries of
  # the package's architecture, installed as Debian's packages of it
  # (dpkg --add-architecture for a cross build's); dpkg-gencontrol writes
  # the control file, with the Installed-Size of the files.
  set(ENV{DEB_HOST_ARCH} "${CPACK_APARITII_DEB_ARCH}")
  set(debian "${work}/debian")
  file(REMOVE_RECURSE "${debian}")
  file(MAKE_DIRECTORY "${debian}")
  file(COPY "${CPACK_APARITII_DEBIAN_FOLDER}/control"
    "${CPACK_APARITII_DEBIAN_FOLDER}/changelog" DESTINATION "${debian}")
  file(RENAME "${root}" "${debian}/${CPACK_PACKAGE_NAME}")
  set(root "${debian}/${CPACK_PACKAGE_NAME}")
  set(program "debian/${CPACK_PACKAGE_NAME}${CPACK_PACKAGING_INSTALL_PREFIX}/${CPACK_APARITII_PROGRAM}")
  # dpkg-shlibdeps knows the package's files by their DEBIAN folder, and
  # dpkg-gencontrol counts that folder into the Installed-Size, which
  # counts the files that dpkg installs: the folder is there for the one,
  # and the control file is written beside it by the other, then moved in.
  file(MAKE_DIRECTORY "${root}/DEBIAN")
  run("dpkg-shlibdeps ${program}"
    COMMAND "${CPACK_APARITII_SHLIBDEPS}" -Tdebian/substvars "${program}"
    WORKING_DIRECTORY "${work}")
  file(REMOVE_RECURSE "${root}/DEBIAN")
  run("dpkg-gencontrol"
    COMMAND "${CPACK_APARITII_GENCONTROL}" "-Pdebian/${CPACK_PACKAGE_NAME}"
      -Tdebian/substvars -Odebian/control.made
    WORKING_DIRECTORY "${work}")
  file(MAKE_DIRECTORY "${root}/DEBIAN")
  file(RENAME "${debian}/control.made" "${root}/DEBIAN/control")
  # The checksums of the files, which dpkg keeps once it has installed
  # them (dpkg --verify).
  run("md5sums of ${root}"
    COMMAND find . -path ./DEBIAN -prune -o -type f -printf "%P\\0"
    COMMAND env LC_ALL=C sort -z
    COMMAND xargs -0 md5sum
    WORKING_DIRECTORY "${root}"
    OUTPUT_FILE "${root}/DEBIAN/md5sums")
endif()

# The modes and the time of every file and folder.
run("chmod -R u=rwX,go=rX ${root}"
  COMMAND chmod -R u=rwX,go=rX "${root}")
run("touch -d @${time} every file of ${root}"
  COMMAND find "${root}" -exec touch -h -d "@${time}" {} +)

if(kind MATCHES "^(tgz|source)$")
  tool(CPACK_APARITII_TAR tar tar)
  tool(CPACK_APARITII_GZIP gzip gzip)
  run("tar of ${root}/${top}"
    COMMAND "${CPACK_APARITII_TAR}" -C "${root}" --format=gnu --sort=name
      --owner=0 --group=0 --numeric-owner -cf - "${top}"
    COMMAND "${CPACK_APARITII_GZIP}" -9n
    OUTPUT_FILE "${made}")
elseif(kind STREQUAL "zip")
  tool(CPACK_APARITII_ZIP zip zip)
  run("zip of ${root}/${top}"
    COMMAND find "${top}"
    COMMAND env LC_ALL=C sort
    COMMAND "${CPACK_APARITII_ZIP}" -X -9 -q -@ "${made}"
    WORKING_DIRECTORY "${root}")
elseif(kind STREQUAL "deb")
  tool(CPACK_APARITII_DPKG_DEB dpkg-deb dpkg)
  run("dpkg-deb -b ${root}"
    COMMAND "${CPACK_APARITII_DPKG_DEB}" --root-owner-group -Zxz -b "${root}"
      "${made}"
    OUTPUT_QUIET)
else()
  message(FATAL_ERROR "no package of the kind '${kind}'")
endif()

file(SHA256 "${made}" digest)
file(RENAME "${made}" "${package}")
file(WRITE "${package}.sha256" "${digest}  ${name}\n")
message(STATUS "package: ${package} made, its SHA-256 in ${name}.sha256")
