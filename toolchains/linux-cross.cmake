# What the toolchain files of the Linux cross builds share.  Each sets the
# processor, as the archive's name gives it, `triple`, the GNU triple of
# Debian's cross compiler (g++-<triple>), `qemu`, qemu-user's program for
# it, and `cpu`, the oldest CPU that its programs must run on, as qemu
# names it: the probes and the tests run there.
set(CMAKE_SYSTEM_NAME Linux)
find_program(CMAKE_CXX_COMPILER ${triple}-g++)
find_program(APARITII_QEMU ${qemu})
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/need.cmake)
aparitii_need("docs/packages.md#other-architectures"
  CMAKE_CXX_COMPILER:${triple}-g++:g++-${triple} APARITII_QEMU:${qemu}:qemu-user)
set(CMAKE_CROSSCOMPILING_EMULATOR ${APARITII_QEMU} -cpu ${cpu})
set(CMAKE_FIND_ROOT_PATH /usr/${triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
