# 64-bit Windows with the C runtime of older Windows, msvcrt.dll.
set(triple x86_64-w64-mingw32)
set(package g++-mingw-w64-x86-64-posix)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)
