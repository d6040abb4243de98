# Cross build for Linux on mipsel with Debian's cross compiler, g++-mipsel-
# linux-gnu, tested under qemu. Debian's mipsel assumes MIPS32 release 2,
# the 24Kf's. Debian 13 no longer releases for it: its compiler is in the
# group cross-mips, which Debian 12 alone has.
set(APARITII_TRIPLE mipsel-linux-gnu)
set(APARITII_ARCH mipsel)
set(APARITII_ARCH_WORDS mipsel)
set(APARITII_DEB_ARCH mipsel)
set(APARITII_DEB OFF)
set(APARITII_COMPILER_GROUP cross-mips)
set(APARITII_UNAME mips)
set(APARITII_QEMU qemu-mipsel)
set(APARITII_CPUS "24Kf")
set(APARITII_CPU_WORDS "MIPS32 release 2")
set(APARITII_ELF_MACHINE "MIPS R3000")
set(APARITII_ELF_CLASS ELF32)
set(APARITII_ELF_DATA "little endian")
set(APARITII_CHAR signed)
set(APARITII_PIE OFF)
set(APARITII_ELF_SIZE 1400000)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
