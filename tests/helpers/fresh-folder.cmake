# cmake -DFOLDER=... -P fresh-folder.cmake: FOLDER, empty.
file(REMOVE_RECURSE "${FOLDER}")
file(MAKE_DIRECTORY "${FOLDER}")
