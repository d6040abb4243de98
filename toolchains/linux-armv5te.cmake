# Cross build for Linux on ARMv5TE with Debian's cross compiler,
# g++-arm-linux-gnueabi, tested under qemu. Debian's armel: ARMv5TE, the
# ARM926's, so that it also runs on the ARMv6 of a Raspberry Pi Zero or Pi 1
# (the ARM1176), which armhf does not.
set(APARITII_TRIPLE arm-linux-gnueabi)
set(APARITII_ARCH armv5te)
set(APARITII_ARCH_WORDS ARMv5TE)
set(APARITII_ALSO_WORDS "ARMv6, as on a Raspberry Pi Zero or Pi 1")
set(APARITII_DEB_ARCH armel)
set(APARITII_DPKG_ALSO "armhf (Raspberry Pi OS, on a Pi Zero or Pi 1)")
set(APARITII_DEB OFF)
set(APARITII_UNAME "armv6l (Raspberry Pi Zero and Pi 1);armv5tel")
set(APARITII_QEMU qemu-arm)
set(APARITII_CPUS "arm926;arm1176")
set(APARITII_CPU_WORDS "ARMv5TE;ARMv6, Raspberry Pi Zero and Pi 1")
set(APARITII_ELF_MACHINE "ARM")
set(APARITII_ELF_CLASS ELF32)
set(APARITII_ELF_DATA "little endian")
set(APARITII_CHAR unsigned)
set(APARITII_CODE_ARCH [[Tag_CPU_arch: v5TE$]])
set(APARITII_PIE OFF)
set(APARITII_ELF_SIZE 1200000)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
