# Cross build for 64-bit Windows with MinGW-w64, linked with the Universal C
# Runtime, ucrtbase.dll, as MSVC builds are (Debian 13 has the compiler),
# and wine to run the tests (Debian: wine64).  Its zip is named for it.
set(triple x86_64-w64-mingw32ucrt)
set(APARITII_COMPILER_PACKAGE g++-mingw-w64-ucrt64)
set(APARITII_CRT_SUFFIX -ucrt)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)
