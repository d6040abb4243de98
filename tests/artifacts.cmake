# What the installed program promises, read off the file with binutils'
# readelf and objdump, which come with the toolchain: how it is linked, how
# it is hardened, that it is stripped, its architecture and its size.  The
# canary is looked for in the compiled object, whose relocations name what
# main calls on every architecture, also where calls go through a table
# (MIPS).
set(APARITII_SIZE_LIMIT_ELF "" CACHE STRING
  "Bytes that the installed static program may take (default: its architecture's)")
set(APARITII_SIZE_LIMIT_PE 1050000 CACHE STRING
  "Bytes that the installed Windows program may take")
set(checker ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/artifact_test.py)
set(binutils --readelf=${CMAKE_READELF} --objdump=${CMAKE_OBJDUMP})
set(checks)
if(APARITII_TEST_INSTALLED AND elf)
  set(checks elf ${tested} --hardened --stripped
    --canary $<TARGET_OBJECTS:${PROJECT_NAME}>
    --arch ${CMAKE_SYSTEM_PROCESSOR} --cxx ${CMAKE_CXX_COMPILER})
  if(APARITII_STATIC)
    list(APPEND checks --static)
    if(APARITII_SIZE_LIMIT_ELF)
      list(APPEND checks --size ${APARITII_SIZE_LIMIT_ELF})
    endif()
    if(APARITII_RELR)
      list(APPEND checks --relr)
    endif()
  else()
    # Linked dynamically, as a distribution links: the C and C++ libraries,
    # and on some architectures (arm64) the loader itself.
    list(APPEND checks --pie --libs
      "^(lib(c|m|stdc\\+\\+|gcc_s)|ld-linux[-a-z0-9_]*)\\.so\\.[0-9]+$")
  endif()
elseif(APARITII_TEST_INSTALLED AND WIN32)
  # Only Windows' own DLLs: the C runtime of the toolchain's kind.
  set(dlls "^(kernel32|msvcrt)\\.dll$")
  if(APARITII_CRT_SUFFIX STREQUAL "-ucrt")
    set(dlls "^(kernel32|api-ms-win-crt-[a-z0-9-]+)\\.dll$")
  endif()
  set(checks pe ${tested} --hardened --stripped --dlls ${dlls}
    --size ${APARITII_SIZE_LIMIT_PE})
elseif(elf AND CMAKE_CXX_FLAGS MATCHES "-stdlib=libc\\+\\+")
  set(checks elf $<TARGET_FILE:${PROJECT_NAME}> --needs "^libc\\+\\+\\.so")
endif()
if(checks)
  add_test(NAME artifact COMMAND ${checker} ${checks} ${binutils})
  set_tests_properties(artifact PROPERTIES FIXTURES_REQUIRED "${fixtures}"
    SKIP_RETURN_CODE 77)
endif()
if(NOT APARITII_TEST_INSTALLED)
  return()
endif()

# What `cmake --install` of this build gives a user, in a fresh prefix:
# the modes of what it makes, its manual pages, which lint clean, whose
# footers name their date and the version, and which man shows, and the
# README's removal line.
find_program(APARITII_MANDOC NAMES mandoc)
add_test(NAME install.contents
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/install_test.py
    ${CMAKE_BINARY_DIR} --cmake ${CMAKE_COMMAND} --build-config $<CONFIG>
    --version ${PROJECT_VERSION} --mandoc "${APARITII_MANDOC}")
set_tests_properties(install.contents PROPERTIES SKIP_RETURN_CODE 77)
# man shows the pages, the Romanian one in a Romanian locale, which must
# be built: without either, those checks of the test are skipped.
if(NOT WIN32)
  find_program(APARITII_MAN man)
  if(NOT APARITII_MAN)
    without(install.contents man man-db README.md)
  endif()
  execute_process(COMMAND locale -a OUTPUT_VARIABLE locales ERROR_QUIET)
  string(TOLOWER "${locales}" locales)
  if(NOT locales MATCHES "(^|\n)ro_ro\\.utf8(\n|$)")
    without(install.contents "the locale ro_RO.UTF-8" locales-all README.md)
  endif()
endif()
if(NOT APARITII_MANDOC)
  without("package.contents, install.contents" mandoc mandoc README.md)
endif()

# The packages that the package presets make, made here too, by the same
# CPack configuration, and what each promises, read from the package: the
# program in each is the one that the tests above ran.
set(packages ${CMAKE_CURRENT_BINARY_DIR}/packages)
set(contents ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/package_test.py)
add_test(NAME package COMMAND ${CMAKE_COMMAND} -DFOLDER=${packages}
  -P ${fresh} -- ${CMAKE_CPACK_COMMAND} --config ${CMAKE_BINARY_DIR}/CPackConfig.cmake
    -B ${packages} -C $<CONFIG>)
set_tests_properties(package PROPERTIES FIXTURES_SETUP packaged)
set(common --version ${PROJECT_VERSION} --source ${PROJECT_SOURCE_DIR}
  --cpack ${CMAKE_CPACK_COMMAND} --build-config $<CONFIG>
  --mandoc "${APARITII_MANDOC}" ${binutils})
# A static program's notices; their licence expressions are checked with
# SPDX's lists, by python3-license-expression, which Debian's own Python
# imports, and node-spdx-license-ids.
find_program(APARITII_DEBIAN_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
find_file(APARITII_SPDX_DEPRECATED deprecated.json
  PATHS /usr/share/nodejs/spdx-license-ids NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
execute_process(COMMAND "${APARITII_DEBIAN_PYTHON}" -c "import license_expression"
  RESULT_VARIABLE failed OUTPUT_QUIET ERROR_QUIET)
if(failed OR NOT APARITII_SPDX_DEPRECATED)
  without(package.contents python3-license-expression
    "python3-license-expression node-spdx-license-ids" docs/licence.md)
endif()
set(kind tgz)
if(WIN32)
  set(kind zip)
endif()
set(check ${kind} ${packages} --arch ${CMAKE_SYSTEM_PROCESSOR}
  --crt=${APARITII_CRT_SUFFIX} --program ${tested} --link-map ${APARITII_LINK_MAP}
  --spdx-python=${APARITII_DEBIAN_PYTHON} --deprecated=${APARITII_SPDX_DEPRECATED}
  --config ${CMAKE_BINARY_DIR}/CPackConfig.cmake)
if(CMAKE_CROSSCOMPILING_EMULATOR AND NOT WIN32)
  string(REPLACE ";" " " emulator "${CMAKE_CROSSCOMPILING_EMULATOR}")
  list(APPEND check "--emulator=${emulator}")
endif()
add_test(NAME package.contents COMMAND ${contents} ${check} ${common})
set_tests_properties(package.contents PROPERTIES
  FIXTURES_REQUIRED "packaged;installed" SKIP_RETURN_CODE 77)
# The lines that the zip's texts give a user to type, under wine's cmd,
# in its prefix: not Windows' own cmd, nor Explorer.
if(WIN32)
  add_test(NAME package.windows-steps
    COMMAND ${contents} steps ${packages} --version ${PROJECT_VERSION}
      --arch ${CMAKE_SYSTEM_PROCESSOR} --crt=${APARITII_CRT_SUFFIX}
      --emulator ${CMAKE_CROSSCOMPILING_EMULATOR})
  set_tests_properties(package.windows-steps PROPERTIES
    ENVIRONMENT "${wine_env}" FIXTURES_REQUIRED "packaged;installed;wine"
    SKIP_RETURN_CODE 77)
  list(APPEND wine_tests package.windows-steps)
  return()
endif()

# The source package, and the relinking that the archive's notices give,
# with the source package, against a copy of the toolchain's C library.
set(sources ${CMAKE_CURRENT_BINARY_DIR}/sources)
set(source_config ${CMAKE_BINARY_DIR}/CPackSourceConfig.cmake)
add_test(NAME package.source COMMAND ${CMAKE_COMMAND} -DFOLDER=${sources}
  -P ${fresh} -- ${CMAKE_CPACK_COMMAND} --config ${source_config} -B ${sources})
set_tests_properties(package.source PROPERTIES FIXTURES_SETUP source)
find_package(Git QUIET)
add_test(NAME package.source-contents
  COMMAND ${contents} source ${sources} --git "${GIT_EXECUTABLE}"
    --cmake ${CMAKE_COMMAND} --generator ${CMAKE_GENERATOR}
    --config ${source_config} ${common})
set_tests_properties(package.source-contents PROPERTIES
  FIXTURES_REQUIRED source SKIP_RETURN_CODE 77)
set(relink relink ${packages} --version ${PROJECT_VERSION}
  --arch ${CMAKE_SYSTEM_PROCESSOR} --sources ${sources} ${binutils}
  --cxx ${CMAKE_CXX_COMPILER} --cpack ${CMAKE_CPACK_COMMAND})
if(emulator)
  list(APPEND relink "--emulator=${emulator}")
endif()
add_test(NAME package.relink COMMAND ${contents} ${relink})
set_tests_properties(package.relink PROPERTIES
  FIXTURES_REQUIRED "packaged;source" SKIP_RETURN_CODE 77 TIMEOUT 900)
