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
if(NOT time MATCHES "^[0-9]+$")
  message(FATAL_ERROR "no package: SOURCE_DATE_EPOCH, the time that its "
    "files record, is \"${time}\", not a number of seconds "
    "(the packager's, else the version's: project-config.cmake)")
endif()
set(root "${CPACK_TEMPORARY_DIRECTORY}")
set(work "${CPACK_TOPLEVEL_DIRECTORY}")
set(top "${CPACK_PACKAGE_FILE_NAME}")
set(ending_tgz .tar.gz)
set(ending_source .tar.gz)
set(ending_zip .zip)
set(ending_deb .deb)
set(name "${CPACK_PACKAGE_FILE_NAME}${ending_${kind}}")
set(made "${work}/${name}")
set(package "${CPACK_PACKAGE_DIRECTORY}/${name}")
# An earlier run's package goes first: a run that fails leaves none.
file(REMOVE "${made}" "${package}" "${package}.sha256")

# Runs the command or the commands of a pipe, each of which must succeed;
# an OUTPUT_VARIABLE among the arguments is set for the caller.  Files are
# copied by it, not by file(COPY), whose failure would not stop the
# script: the package and its checksum would be written all the same.
function(run what)
  execute_process(${ARGN} RESULTS_VARIABLE statuses)
  foreach(status IN LISTS statuses)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "${what}: ${statuses}")
    endif()
  endforeach()
  list(FIND ARGN OUTPUT_VARIABLE at)
  if(at GREATER -1)
    math(EXPR at "${at} + 1")
    list(GET ARGN ${at} out)
    set(${out} "${${out}}" PARENT_SCOPE)
  endif()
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
  run("cp of the texts ${CPACK_APARITII_TEXTS}"
    COMMAND cp -t "${root}/${top}" -- ${CPACK_APARITII_TEXTS})
endif()

# The Linux archive's text promises a program that needs no shared library
# and no loader: the program as staged has no NEEDED entry and no INTERP
# header, whatever its build was configured with.
if(kind STREQUAL "tgz")
  set(program "${root}/${top}/${CPACK_APARITII_PROGRAM}")
  run("readelf -l -d ${program}"
    COMMAND "${CPACK_APARITII_READELF}" -l -d "${program}"
    OUTPUT_VARIABLE headers)
  if(headers MATCHES "\\(NEEDED\\)|INTERP")
    message(FATAL_ERROR "${name} is not made: its program needs a shared "
      "library or a loader (readelf -l -d ${CPACK_APARITII_PROGRAM}), and the "
      "archive's text promises that it needs neither")
  endif()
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
  run("cp of debian/control and debian/changelog"
    COMMAND cp -t "${debian}" -- "${CPACK_APARITII_DEBIAN_FOLDER}/control"
      "${CPACK_APARITII_DEBIAN_FOLDER}/changelog")
  file(RENAME "${root}" "${debian}/${CPACK_PACKAGE_NAME}")
  set(root "${debian}/${CPACK_PACKAGE_NAME}")
  set(program "debian/${CPACK_PACKAGE_NAME}${CPACK_PACKAGING_INSTALL_PREFIX}/${CPACK_APARITII_PROGRAM}")
  # dpkg-shlibdeps knows the package's files by the DEBIAN folder among
  # them, which dpkg-gencontrol would count into the Installed-Size: the
  # folder is there while the one runs, and the other writes the control
  # file beside the files, moved in once it is written.
  file(MAKE_DIRECTORY "${root}/DEBIAN")
  run("dpkg-shlibdeps ${program}"
    COMMAND dpkg-shlibdeps -Tdebian/substvars "${program}"
    WORKING_DIRECTORY "${work}")
  file(REMOVE_RECURSE "${root}/DEBIAN")
  run("dpkg-gencontrol"
    COMMAND dpkg-gencontrol "-Pdebian/${CPACK_PACKAGE_NAME}"
      -Tdebian/substvars -Odebian/control.made
    WORKING_DIRECTORY "${work}")
  file(MAKE_DIRECTORY "${root}/DEBIAN")
  file(RENAME "${debian}/control.made" "${root}/DEBIAN/control")
  # Its preinst, where it has one (debian.cmake), a program of its own.
  if(CPACK_APARITII_PREINST)
    run("install of the preinst ${CPACK_APARITII_PREINST}"
      COMMAND install -m 755 -- "${CPACK_APARITII_PREINST}"
        "${root}/DEBIAN/preinst")
  endif()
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
  run("tar of ${root}/${top}"
    COMMAND tar -C "${root}" --format=gnu --sort=name
      --owner=0 --group=0 --numeric-owner -cf - "${top}"
    COMMAND gzip -9n
    OUTPUT_FILE "${made}")
elseif(kind STREQUAL "zip")
  run("zip of ${root}/${top}"
    COMMAND find "${top}"
    COMMAND env LC_ALL=C sort
    COMMAND zip -X -9 -q -@ "${made}"
    WORKING_DIRECTORY "${root}")
else()
  run("dpkg-deb -b ${root}"
    COMMAND dpkg-deb --root-owner-group -Zxz -b "${root}" "${made}"
    OUTPUT_QUIET)
endif()

# The package is whole, as its format's tool lists it, or it is not made:
# it holds each file staged for it (the texts, terms, notices and source
# files among them, put there above by steps that fail where one is
# missing), and, whatever was staged, each file that the install puts in
# it (install.cmake).
set(must)
if(NOT kind STREQUAL "source")
  string(REGEX REPLACE "^/" "" prefix "${CPACK_PACKAGING_INSTALL_PREFIX}")
  set(must ${CPACK_APARITII_INSTALLED})
  list(TRANSFORM must REPLACE "^\\./" "")
  list(TRANSFORM must PREPEND "${prefix}/")
endif()
run("the files staged in ${root}"
  COMMAND find . -path ./DEBIAN -prune -o ! -type d -printf "%P\\n"
  WORKING_DIRECTORY "${root}"
  OUTPUT_VARIABLE staged)
if(kind MATCHES "^(tgz|source)$")
  run("tar -t of ${made}" COMMAND tar -tzf "${made}" OUTPUT_VARIABLE listed)
elseif(kind STREQUAL "zip")
  run("zipinfo -1 of ${made}" COMMAND zipinfo -1 "${made}"
    OUTPUT_VARIABLE listed)
else()
  run("the files of ${made}"
    COMMAND dpkg-deb --fsys-tarfile "${made}"
    COMMAND tar -t
    OUTPUT_VARIABLE listed)
  string(REGEX REPLACE "(^|\n)\\./" "\\1" listed "${listed}")
endif()
string(REPLACE "\n" ";" staged "${staged}")
string(REPLACE "\n" ";" listed "${listed}")
set(missing ${must} ${staged})
list(REMOVE_DUPLICATES missing)
list(REMOVE_ITEM missing "" ${listed})
if(missing)
  file(REMOVE "${made}")
  list(JOIN missing "\n  " missing)
  message(FATAL_ERROR "${name} is not made: it lacks\n  ${missing}")
endif()

file(SHA256 "${made}" digest)
file(RENAME "${made}" "${package}")
file(WRITE "${package}.sha256" "${digest}  ${name}\n")
message(STATUS "package: ${package} made, its SHA-256 in ${name}.sha256")
