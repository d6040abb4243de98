# 64-bit Windows with the Universal C Runtime, ucrtbase.dll, as MSVC builds
# are; its zip is named for it.
set(triple x86_64-w64-mingw32ucrt)
set(package g++-mingw-w64-ucrt64)
set(APARITII_CRT_SUFFIX -ucrt)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)
