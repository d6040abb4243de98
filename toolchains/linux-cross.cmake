# The part that the toolchain files of the Linux cross builds share.  Each
# of them sets its architecture's facts, in one place:
#   APARITII_TRIPLE       the GNU triple of Debian's cross compiler for it
#                         (Debian: g++-<triple>)
#   APARITII_ARCH         its name in the archive's name
#   APARITII_ARCH_WORDS   how the archive's texts name it
#   APARITII_DEB_ARCH     Debian's name for it
#   APARITII_QEMU         qemu-user's program for it
#   APARITII_CPUS         the oldest CPUs that its programs must run on, as
#                         qemu names them: every test runs on the first,
#                         the dialogues on each other (A|B: model A where
#                         qemu takes it, else B)
#   APARITII_ELF_MACHINE, APARITII_ELF_CLASS, APARITII_ELF_DATA
#                         what readelf -h says of its programs
#   APARITII_CODE_ARCH    where readelf -A says what the code was built
#                         for, a pattern that says the baseline
#   APARITII_PIE          whether its release is a static PIE: its C
#                         library has the start files (rcrt1.o) for one
#   APARITII_ELF_SIZE     the bytes that its installed release may take
# This file finds the compiler, its binutils and qemu, which runs what it
# builds for the probes and the tests (Debian: qemu-user).  Without either,
# configure stops, whatever the build's settings: the probes run what they
# build under qemu, and without it the program would come out different.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${APARITII_ARCH})

find_program(CMAKE_CXX_COMPILER NAMES ${APARITII_TRIPLE}-g++)

set(CMAKE_FIND_ROOT_PATH /usr/${APARITII_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

find_program(APARITII_QEMU_PROGRAM ${APARITII_QEMU})
set(missing)
if(NOT CMAKE_CXX_COMPILER)
  list(APPEND missing ${APARITII_TRIPLE}-g++:g++-${APARITII_TRIPLE})
endif()
if(NOT APARITII_QEMU_PROGRAM)
  list(APPEND missing ${APARITII_QEMU}:qemu-user:g++-${APARITII_TRIPLE})
endif()
if(missing)
  include(${CMAKE_CURRENT_LIST_DIR}/../cmake/install-line.cmake)
  aparitii_missing("This cross build needs its compiler and qemu, which \
runs the programs that its probes and tests build." ${missing})
endif()
list(GET APARITII_CPUS 0 cpu)
string(REGEX REPLACE "[|].*" "" cpu "${cpu}")
set(CMAKE_CROSSCOMPILING_EMULATOR ${APARITII_QEMU_PROGRAM} -cpu ${cpu})
