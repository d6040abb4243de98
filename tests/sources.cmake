# Checks of the sources and of the build, where the tools are here: the
# style and the static analysis of the program, the manual pages' lint and
# footers, the translations, what the documents say of the sources, a
# build without Python, and builds that lack a tool or sit in a folder
# that a tool cannot take.
set(source ${CMAKE_SOURCE_DIR})
set(checks "docs/checks.md#checks-of-the-sources")

tool_test(lint.clang-tidy clang-tidy clang-tidy ${checks}
  @tool@ -p ${CMAKE_BINARY_DIR} --quiet ${source}/main.cpp)
tool_test(lint.clang-format clang-format clang-format ${checks}
  @tool@ --dry-run -Werror ${source}/main.cpp)
# The pages as the build installs them, whose footer names the project and
# its version, and as they stand in the sources, where man ./aparitii.1
# shows them and their footer names the project: they lint clean, and
# groff and mandoc show each one's own date and footer.
set(pages ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/helpers/pages.py
  --mandoc @tool@)
tool_test(lint.manual-page mandoc mandoc ${checks} ${pages}
  --footer "${PROJECT_NAME} ${PROJECT_VERSION}" ${APARITII_PAGES})
tool_test(lint.manual-page.committed mandoc mandoc ${checks} ${pages}
  --footer ${PROJECT_NAME} ${source}/${PROJECT_NAME}.1
  ${source}/po/ro/${PROJECT_NAME}.1)
if(APARITII_MANDOC)
  set_tests_properties(lint.manual-page lint.manual-page.committed
    PROPERTIES SKIP_RETURN_CODE 77)
endif()

# The translations: po4a, from the committed PO files, makes the committed
# translations again; msgfmt finds every entry translated and none fuzzy;
# and each is a translation of the prose, which keeps the program's texts.
tool_test(translation.in-step po4a po4a ${checks} ${CMAKE_COMMAND}
  -DPO4A=@tool@ -DSOURCE=${source} -DFOLDER=${CMAKE_CURRENT_BINARY_DIR}/po4a
  -P ${CMAKE_CURRENT_SOURCE_DIR}/helpers/po4a.cmake)
tool_test(translation.complete msgfmt gettext ${checks}
  @tool@ -c --statistics -o /dev/null ${source}/po/ro.po)
if(APARITII_MSGFMT)
  set_tests_properties(translation.complete PROPERTIES
    FAIL_REGULAR_EXPRESSION "fuzzy|untranslated")
endif()
add_test(NAME translation.translated COMMAND ${Python3_EXECUTABLE}
  ${CMAKE_CURRENT_SOURCE_DIR}/translation_test.py)

# The exercises' solutions build with the one-line build's g++, and answer
# as their pages show.
add_test(NAME exercises
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/exercises_test.py)
set_tests_properties(exercises PROPERTIES TIMEOUT 300)

# What the documents say of the sources, against the sources.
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

# A build that lacks its build program, its cross compiler or its
# emulator stops at configure, with one message that names each and the
# section of the documents whose line installs it.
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
