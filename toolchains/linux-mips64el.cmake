# Cross build for Linux on mips64el with Debian's cross compiler,
# g++-mips64el-linux-gnuabi64, tested under qemu. Debian's mips64el assumes
# MIPS64 release 2. Debian 13 no longer releases for it: its compiler is
# in the group cross-mips, which Debian 12 alone has.
set(APARITII_TRIPLE mips64el-linux-gnuabi64)
set(APARITII_ARCH mips64el)
set(APARITII_ARCH_WORDS mips64el)
set(APARITII_DEB_ARCH mips64el)
set(APARITII_DEB OFF)
set(APARITII_COMPILER_GROUP cross-mips)
set(APARITII_UNAME mips64)
set(APARITII_QEMU qemu-mips64el)
set(APARITII_CPUS "MIPS64R2-generic")
set(APARITII_ELF_MACHINE "MIPS R3000")
set(APARITII_ELF_CLASS ELF64)
set(APARITII_ELF_DATA "little endian")
set(APARITII_CHAR signed)
set(APARITII_PIE OFF)
set(APARITII_ELF_SIZE 1500000)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
