# Checks of the sources and of the build, where the tools are here: the
# style and the static analysis of the program, the manual pages' lint and
# footers, the translations, the list of the architectures, what the
# documents say of the sources, and a build without Python.
set(source ${CMAKE_SOURCE_DIR})

tool_test(lint.clang-tidy clang-tidy
  -p ${CMAKE_BINARY_DIR} --quiet ${source}/main.cpp)
tool_test(lint.clang-format clang-format --dry-run -Werror ${source}/main.cpp)
# The pages as the build installs them (cmake/install.cmake), whose footer
# names the project and its version, and as they stand in the sources,
# where man ./aparitii.1 shows them and their footer names the project:
# they lint clean, and groff and mandoc show each one's own date and
# footer.
find_program(APARITII_MANDOC mandoc)
set(pages ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/helpers/pages.py
  --mandoc ${APARITII_MANDOC})
tool_test(lint.manual-page mandoc BESIDE clang-tidy COMMAND ${pages}
  --footer "${PROJECT_NAME} ${PROJECT_VERSION}"
  ${APARITII_PAGE} ${APARITII_PAGE_RO})
tool_test(lint.manual-page.committed mandoc BESIDE clang-tidy COMMAND ${pages}
  --footer ${PROJECT_NAME} ${source}/${PROJECT_NAME}.1
  ${source}/po/ro/${PROJECT_NAME}.1)
if(APARITII_MANDOC)
  set_tests_properties(lint.manual-page lint.manual-page.committed
    PROPERTIES SKIP_RETURN_CODE 77)
endif()

# The translations: made again by po4a from the committed PO files, they
# are the committed ones, with every entry translated; and each PO file is
# a translation of the prose, which keeps the program's texts.
tool_test(translation.in-step po4a COMMAND
  ${Python3_EXECUTABLE} ${source}/po/translate.py
  --check ${CMAKE_CURRENT_BINARY_DIR}/po4a)
tool_test(translation.translated msgexec PACKAGE gettext BESIDE clang-tidy
  COMMAND ${Python3_EXECUTABLE} ${source}/po/translate.py --translated)

# The toolchain files of Linux are the list of the architectures: the
# presets of the cross builds, the documents' tables of the architectures
# and their install lines, and those of the build's messages, are what
# presets/generate.py makes from them and from tools/debian-packages, and
# MANIFEST lists each of them, which the presets name; and both are as
# tools/facts.py reads them.
add_test(NAME architectures.generated
  COMMAND ${Python3_EXECUTABLE} ${source}/presets/generate.py --check)
add_test(NAME architectures.packages
  COMMAND ${Python3_EXECUTABLE} ${source}/presets/generate.py --packages)

# What the documents say of the sources, against the sources: the install
# lines, each made from its group of tools/debian-packages; the lines of
# main.cpp that they quote, its one-line build, and the files that hold the
# program's texts.
add_test(NAME sources.documents
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/sources_test.py)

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
# Where git fails there, its own words say why, beside its exit status: as
# here, where it is sent to a repository that is not there.
if(GIT_EXECUTABLE AND EXISTS ${source}/.git)
  add_test(NAME sources.manifest-git-fails
    COMMAND ${CMAKE_COMMAND} -E env GIT_DIR=${CMAKE_CURRENT_BINARY_DIR}/no-repository
      ${CMAKE_COMMAND} -DTREE=${source} -DGIT=${GIT_EXECUTABLE}
      -P ${source}/cmake/manifest.cmake)
  set_tests_properties(sources.manifest-git-fails PROPERTIES
    PASS_REGULAR_EXPRESSION "failed[ \n]+\\(128\\):[ \n]+fatal:")
endif()

# A build that lacks its cross compiler or its emulator stops at configure,
# with one message that names the line that installs it, as made from
# tools/debian-packages.
add_test(NAME build.missing-tools
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/missing_test.py
    --cmake ${CMAKE_COMMAND} --source ${source} --generator ${CMAKE_GENERATOR}
    --make ${CMAKE_MAKE_PROGRAM} --cxx ${CMAKE_CXX_COMPILER})

# A path of the sources or of the build that holds a character which a tool
# of the build cannot take stops configure, with a message that names it
# and the path (cmake/folder.cmake); one that holds only what the tools
# take goes on.
add_test(NAME build.folder
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/folder_test.py
    --cmake ${CMAKE_COMMAND} --source ${source})
