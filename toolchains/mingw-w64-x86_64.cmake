# Cross build for 64-bit Windows with MinGW-w64, linked with the C runtime
# of older Windows, msvcrt.dll, and wine to run the tests (Debian: wine64).
set(triple x86_64-w64-mingw32)
set(APARITII_COMPILER_PACKAGE g++-mingw-w64-x86-64-posix)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)
