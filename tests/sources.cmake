# Checks of the sources and of the build, where the tools are here: the
# style and the static analysis of the program, the manual pages' lint, the
# translations, the list of the architectures, and a build without Python.
find_program(APARITII_CLANG_TIDY NAMES clang-tidy)
find_program(APARITII_CLANG_FORMAT NAMES clang-format)
find_program(APARITII_MANDOC NAMES mandoc)
set(source ${CMAKE_SOURCE_DIR})
if(APARITII_CLANG_TIDY)
  add_test(NAME lint.clang-tidy COMMAND ${APARITII_CLANG_TIDY}
    -p ${CMAKE_BINARY_DIR} --quiet ${source}/main.cpp)
else()
  without_tool(lint.clang-tidy clang-tidy clang-tidy)
endif()
if(APARITII_CLANG_FORMAT)
  add_test(NAME lint.clang-format COMMAND ${APARITII_CLANG_FORMAT}
    --dry-run -Werror ${source}/main.cpp)
else()
  without_tool(lint.clang-format clang-format clang-format)
endif()
if(APARITII_MANDOC)
  add_test(NAME lint.manual-page COMMAND ${APARITII_MANDOC}
    -Tlint -W warning ${source}/aparitii.1 ${source}/po/ro/aparitii.1)
  # mandoc says nothing of a page without faults, and exits 0.
  set_tests_properties(lint.manual-page PROPERTIES FAIL_REGULAR_EXPRESSION ".")
else()
  without_tool(lint.manual-page mandoc mandoc clang-tidy)
endif()

# The translations: made again by po4a from the committed PO files, they
# are the committed ones, with every entry translated; and each PO file is
# a translation of the prose, which keeps the program's texts.
find_program(APARITII_PO4A NAMES po4a)
if(APARITII_PO4A)
  add_test(NAME translation.in-step
    COMMAND ${Python3_EXECUTABLE} ${source}/po/translate.py
      --check ${CMAKE_CURRENT_BINARY_DIR}/po4a)
else()
  without_tool(translation.in-step po4a po4a)
endif()
add_test(NAME translation.translated
  COMMAND ${Python3_EXECUTABLE} ${source}/po/translate.py --translated)

# The toolchain files of Linux are the list of the architectures: the
# presets of the cross builds and the documents' tables of the
# architectures are what presets/generate.py makes from them, and
# .ci/packages installs each one's compiler, and the libraries of those
# that get a .deb, and of no other.
add_test(NAME architectures.generated
  COMMAND ${Python3_EXECUTABLE} ${source}/presets/generate.py --check)
add_test(NAME architectures.packages
  COMMAND ${Python3_EXECUTABLE} ${source}/presets/generate.py --packages)

# Without Python the program configures and builds, and ctest fails with
# the reason.
add_test(NAME build.without-python
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${source}
    -DBUILD=${CMAKE_CURRENT_BINARY_DIR}/without-python
    -DGENERATOR=${CMAKE_GENERATOR} -DCXX=${CMAKE_CXX_COMPILER}
    -P ${CMAKE_CURRENT_SOURCE_DIR}/helpers/without-python.cmake)
set_tests_properties(build.without-python PROPERTIES TIMEOUT 300)

# MANIFEST lists the files of the release, which every copy of the sources
# carries: each is there, and in a git work tree they are what git tracks.
find_package(Git QUIET)
add_test(NAME sources.manifest
  COMMAND ${CMAKE_COMMAND} -DTREE=${source} -DGIT=${GIT_EXECUTABLE}
    -P ${source}/cmake/manifest.cmake)

# A build that lacks its cross compiler or its emulator stops at configure,
# with one message that names the line that installs it, as made from
# .ci/packages.
add_test(NAME build.missing-tools
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/missing_test.py
    --cmake ${CMAKE_COMMAND} --source ${source} --generator ${CMAKE_GENERATOR}
    --make ${CMAKE_MAKE_PROGRAM} --cxx ${CMAKE_CXX_COMPILER})
