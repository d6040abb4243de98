# What the installed program promises, read off the file with binutils'
# readelf and objdump, which come with the toolchain: how it is linked, how
# it is hardened, that it is stripped, and its size.  The canary is looked
# for in the compiled object, whose relocations name what main calls on
# every architecture, also where calls go through a table (MIPS).
if(NOT APARITII_ELF_SIZE)
  set(APARITII_ELF_SIZE 1500000)
endif()
set(APARITII_SIZE_LIMIT_ELF ${APARITII_ELF_SIZE} CACHE STRING
  "Bytes that the installed static program may take")
set(APARITII_SIZE_LIMIT_PE 1050000 CACHE STRING
  "Bytes that the installed Windows program may take")

set(checker ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/artifact_test.py)
set(binutils --readelf=${CMAKE_READELF} --objdump=${CMAKE_OBJDUMP})
# That an ELF program is of the architecture built for, where its facts
# are known (toolchains/linux-cross.cmake).
set(identity)
if(APARITII_ELF_MACHINE)
  set(identity "--machine=${APARITII_ELF_MACHINE}"
    "--class=${APARITII_ELF_CLASS}" "--data=${APARITII_ELF_DATA}")
  if(APARITII_CODE_ARCH)
    list(APPEND identity "--code-arch=${APARITII_CODE_ARCH}")
  endif()
endif()
set(checks)
if(APARITII_TEST_INSTALLED AND elf)
  set(checks elf ${tested} --hardened --stripped
    --canary $<TARGET_OBJECTS:${PROJECT_NAME}> ${identity})
  # A static program is a PIE where the architecture's C library links one;
  # a dynamic one always is.
  if(NOT APARITII_STATIC OR APARITII_PIE
     OR (NOT DEFINED APARITII_PIE AND APARITII_LINK_static_pie))
    list(APPEND checks --pie)
  endif()
  if(APARITII_STATIC)
    list(APPEND checks --static --size ${APARITII_SIZE_LIMIT_ELF})
    if(APARITII_RELR)
      list(APPEND checks --relr)
    endif()
  else()
    # Linked dynamically, as a distribution links: the C and C++ libraries,
    # and on some architectures (arm64) the loader itself.
    list(APPEND checks --libs
      "^(lib(c|m|stdc\\+\\+|gcc_s)|ld-linux[-a-z0-9_]*)\\.so\\.[0-9]+$")
  endif()
elseif(APARITII_TEST_INSTALLED AND WIN32 AND NOT MSVC)
  # Only Windows' own DLLs: the C runtime of the toolchain's kind.
  if(APARITII_CRT_SUFFIX STREQUAL "-ucrt")
    set(dlls "^(kernel32|api-ms-win-crt-[a-z0-9-]+)\\.dll$")
  else()
    set(dlls "^(kernel32|msvcrt)\\.dll$")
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

# What `cmake --install` of this build gives a user, in a fresh prefix:
# the modes of what it makes, its manual pages, which lint clean, whose
# footers name their date and the version, and which man shows, and the
# README's removal line.
if(APARITII_TEST_INSTALLED)
  find_program(APARITII_MANDOC NAMES mandoc)
  # The Debian layout is the .deb's, which apt removes: the README's
  # removal line is for the others.
  set(layout)
  if(APARITII_DEBIAN)
    set(layout --debian)
  endif()
  add_test(NAME install.contents
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/install_test.py
      ${CMAKE_BINARY_DIR} --cmake ${CMAKE_COMMAND} --build-config $<CONFIG>
      --version ${PROJECT_VERSION} --mandoc "${APARITII_MANDOC}" ${layout})
  set_tests_properties(install.contents PROPERTIES SKIP_RETURN_CODE 77)
  # man shows the pages, the Romanian one in a Romanian locale, which must
  # be built: without either, those checks of the test are skipped.
  if(NOT WIN32)
    find_program(APARITII_MAN man)
    if(NOT APARITII_MAN)
      without(install.contents man man-db)
    endif()
    execute_process(COMMAND locale -a OUTPUT_VARIABLE locales ERROR_QUIET)
    string(TOLOWER "${locales}" locales)
    if(NOT locales MATCHES "(^|\n)ro_ro\\.utf8(\n|$)")
      without(install.contents "the locale ro_RO.UTF-8" locales-all)
    endif()
  endif()
endif()

# The packages that the package presets make, made here too, by the same
# CPack configuration, and what each promises, read from the package: the
# program in each is the one that the tests above ran.  The names that the
# packages should have are made from the project's version.
if(APARITII_TEST_INSTALLED)
  set(packages ${CMAKE_CURRENT_BINARY_DIR}/packages)
  set(cpack_config ${CMAKE_BINARY_DIR}/CPackConfig.cmake)
  add_test(NAME package COMMAND ${CMAKE_COMMAND} -DFOLDER=${packages}
    -P ${fresh} -- ${CMAKE_CPACK_COMMAND} --config ${cpack_config}
      -B ${packages} -C $<CONFIG>)
  set_tests_properties(package PROPERTIES FIXTURES_SETUP packaged)
  set(contents ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/package_test.py)
  set(common --version ${PROJECT_VERSION} --news ${PROJECT_SOURCE_DIR}/NEWS
    --cpack ${CMAKE_CPACK_COMMAND} --build-config $<CONFIG>
    --mandoc "${APARITII_MANDOC}" ${binutils})
  # Tools that only lint: without them those checks are skipped.  mandoc
  # comes with the checks of the sources, and with lintian for a .deb.
  set(beside clang-tidy)
  if(APARITII_PACKAGE STREQUAL "deb")
    set(beside lintian)
    find_program(APARITII_LINTIAN lintian)
    if(NOT APARITII_LINTIAN)
      without(package.contents lintian lintian)
    endif()
  endif()
  if(NOT APARITII_MANDOC)
    without("package.contents, install.contents" mandoc mandoc ${beside})
  endif()
  if(APARITII_PACKAGE STREQUAL "deb")
    set(check deb --arch ${APARITII_DEB_ARCH} --lintian "${APARITII_LINTIAN}"
      --shlibdeps "${APARITII_SHLIBDEPS}" --gencontrol "${APARITII_GENCONTROL}")
  elseif(APARITII_PACKAGE STREQUAL "zip")
    set(check zip --arch ${APARITII_ARCH} --words ${APARITII_ARCH_WORDS}
      --crt=${APARITII_CRT_SUFFIX})
  else()
    set(check tgz --arch ${APARITII_ARCH} --words ${APARITII_ARCH_WORDS})
    foreach(promise ${identity})
      list(APPEND check "--promise=${promise}")
    endforeach()
    if(CMAKE_CROSSCOMPILING_EMULATOR)
      string(REPLACE ";" " " emulator "${CMAKE_CROSSCOMPILING_EMULATOR}")
      list(APPEND check "--emulator=${emulator}")
    endif()
  endif()
  list(APPEND check --terms ${PROJECT_SOURCE_DIR}/LICENCE)
  # A static program's notices; their licence expressions are checked
  # with SPDX's lists, by python3-license-expression, whose module
  # Debian's own Python imports, and node-spdx-license-ids.
  if(CPACK_APARITII_NOTICES)
    set(spdx_python)
    foreach(candidate "${Python3_EXECUTABLE}" /usr/bin/python3)
      execute_process(COMMAND "${candidate}" -c "import license_expression"
        RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
      if(status EQUAL 0)
        set(spdx_python "${candidate}")
        break()
      endif()
    endforeach()
    find_file(APARITII_SPDX_DEPRECATED deprecated.json
      PATHS /usr/share/nodejs/spdx-license-ids NO_DEFAULT_PATH
      NO_CMAKE_FIND_ROOT_PATH)
    if(NOT spdx_python OR NOT APARITII_SPDX_DEPRECATED)
      without(package.contents python3-license-expression
        python3-license-expression)
    endif()
    list(APPEND check --link-map ${APARITII_LINK_MAP}
      --dpkg-query ${APARITII_DPKG_QUERY}
      --notices ${PROJECT_SOURCE_DIR}/packaging/notices.py
      "--spdx-python=${spdx_python}" "--deprecated=${APARITII_SPDX_DEPRECATED}")
  endif()
  list(INSERT check 1 ${packages})
  add_test(NAME package.contents
    COMMAND ${contents} ${check} --program ${tested} --config ${cpack_config}
      ${common})
  set_tests_properties(package.contents PROPERTIES
    FIXTURES_REQUIRED "packaged;installed" SKIP_RETURN_CODE 77)
  # The lines that the zip's texts give a user to type, under wine's cmd,
  # in its prefix: not Windows' own cmd, nor Explorer.
  if(APARITII_PACKAGE STREQUAL "zip" AND wine_tests)
    add_test(NAME package.windows-steps
      COMMAND ${contents} steps ${packages} --version ${PROJECT_VERSION}
        --arch ${APARITII_ARCH} --crt=${APARITII_CRT_SUFFIX}
        --emulator ${CMAKE_CROSSCOMPILING_EMULATOR})
    set_tests_properties(package.windows-steps PROPERTIES
      ENVIRONMENT "${wine_env}" FIXTURES_REQUIRED "packaged;installed;wine"
      SKIP_RETURN_CODE 77)
    list(APPEND wine_tests package.windows-steps)
  endif()
  if(APARITII_PACKAGE STREQUAL "tgz")
    set(sources ${CMAKE_CURRENT_BINARY_DIR}/sources)
    set(source_config ${CMAKE_BINARY_DIR}/CPackSourceConfig.cmake)
    add_test(NAME package.source COMMAND ${CMAKE_COMMAND} -DFOLDER=${sources}
      -P ${fresh} -- ${CMAKE_CPACK_COMMAND} --config ${source_config}
        -B ${sources})
    set_tests_properties(package.source PROPERTIES FIXTURES_SETUP source)
    add_test(NAME package.source-contents
      COMMAND ${contents} source ${sources} --tree ${CMAKE_SOURCE_DIR}
        --git "${GIT_EXECUTABLE}" --cmake ${CMAKE_COMMAND}
        --generator ${CMAKE_GENERATOR} --config ${source_config} ${common})
    set_tests_properties(package.source-contents PROPERTIES
      FIXTURES_REQUIRED source SKIP_RETURN_CODE 77)
    # The relinking that the archive's notices give, with the source
    # package, against a copy of the toolchain's C library.
    if(CPACK_APARITII_NOTICES)
      set(relink relink ${packages} --version ${PROJECT_VERSION}
        --arch ${APARITII_ARCH} --sources ${sources}
        --preset ${APARITII_PRESET} --cxx ${CMAKE_CXX_COMPILER}
        --cpack ${CMAKE_CPACK_COMMAND} --dpkg-query ${APARITII_DPKG_QUERY})
      if(CMAKE_CROSSCOMPILING_EMULATOR)
        list(APPEND relink "--emulator=${emulator}")
      endif()
      add_test(NAME package.relink COMMAND ${contents} ${relink})
      set_tests_properties(package.relink PROPERTIES
        FIXTURES_REQUIRED "packaged;source" SKIP_RETURN_CODE 77
        TIMEOUT 600)
    endif()
  endif()
endif()
