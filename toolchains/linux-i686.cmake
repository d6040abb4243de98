# Cross build for Linux on i686 with Debian's cross compiler,
# g++-i686-linux-gnu, tested under qemu. Debian's i386 assumes an i686, the
# Pentium II's.
set(APARITII_TRIPLE i686-linux-gnu)
set(APARITII_ARCH i686)
set(APARITII_ARCH_WORDS i686)
set(APARITII_DEB_ARCH i386)
set(APARITII_DEB ON)
set(APARITII_UNAME "i686;x86_64 (where a 32-bit Debian runs a 64-bit kernel)")
set(APARITII_QEMU qemu-i386)
set(APARITII_CPUS "pentium2")
set(APARITII_CPU_WORDS i686)
set(APARITII_ELF_MACHINE "Intel 80386")
set(APARITII_ELF_CLASS ELF32)
set(APARITII_ELF_DATA "little endian")
set(APARITII_CHAR signed)
set(APARITII_PIE ON)
set(APARITII_ELF_SIZE 1600000)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
