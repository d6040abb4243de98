# The part that the toolchain files of the Linux cross builds share.  Each
# of them sets its architecture's facts, in one place (and
# cmake/linux-x86_64.cmake those of x86-64, for the native build):
#   APARITII_TRIPLE       the GNU triple of Debian's cross compiler for it
#                         (Debian: g++-<triple>)
#   APARITII_ARCH         its name in the archive's name
#   APARITII_ARCH_WORDS   how the archive's texts name it
#   APARITII_ALSO_WORDS   where its programs also run, in words, where its
#                         name does not say it (optional)
#   APARITII_DEB_ARCH     Debian's name for it
#   APARITII_DPKG_ALSO    what dpkg --print-architecture says on it besides
#                         Debian's name, on a system that is not Debian,
#                         each a word with a note in words after it
#                         (optional)
#   APARITII_DEB          ON where it gets a .deb, its deb-<Debian's name>
#                         preset, built with Debian's libraries of that
#                         architecture, which the group foreign of
#                         tools/debian-packages installs
#   APARITII_DEB_ARM_ARCH, APARITII_DEB_INSTEAD
#                         for ARM, the oldest architecture that the .deb's
#                         program runs on, as the kernel numbers it in
#                         /proc/cpuinfo, and the archive (its
#                         APARITII_ARCH) that a machine of an older one
#                         takes: the .deb's preinst (packaging/preinst.in)
#                         refuses an older CPU and names that archive,
#                         whose file's APARITII_DPKG_ALSO names this
#                         Debian architecture (optional, both or neither)
#   APARITII_COMPILER_GROUP
#                         the group of tools/debian-packages that installs
#                         its compiler, which says the Debian releases that
#                         have it (optional: cross)
#   APARITII_UNAME        what uname -m says on it, each a word, perhaps
#                         with a note in words after it
#   APARITII_QEMU         qemu-user's program for it
#   APARITII_CPUS         the oldest CPUs that its programs must run on, as
#                         qemu names them: every test runs on the first,
#                         the dialogues on each other (A|B: model A where
#                         qemu takes it, else B)
#   APARITII_CPU_WORDS    for each of those, what it is, in words
#                         (optional)
#   APARITII_ELF_MACHINE, APARITII_ELF_CLASS, APARITII_ELF_DATA
#                         what readelf -h says of its programs
#   APARITII_CHAR         whether its char is signed or unsigned
#   APARITII_CODE_ARCH    where readelf -A says what the code was built
#                         for, a pattern that says the baseline
#   APARITII_PIE          whether its release is a static PIE: its C
#                         library has the start files (rcrt1.o) for one
#   APARITII_ELF_SIZE     the bytes that its installed release may take
# Each is one line, set(NAME VALUE), VALUE a word, "words", a list "A;B"
# or [[a pattern]], with nothing for CMake to expand: CMake includes the
# file, and tools/facts.py, the one other reader, reads the same lines,
# and fails on one that it cannot read as CMake does.
# These files are the list of the architectures: presets/generate.py makes
# from them the presets of presets/cross.json (linux-<APARITII_ARCH>, and
# deb-<APARITII_DEB_ARCH> where APARITII_DEB is ON), the documents' tables
# of the architectures, and the install lines of the cross compilers and of
# the libraries of the .debs.  Adding or dropping an architecture is adding
# its file here and to git (git add), or removing it (git rm), then running
# python3 presets/generate.py and git ls-files > MANIFEST; the dev preset's
# checks of the sources fail until each is done.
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
