# Cross build for Linux on ARMv7 with Debian's cross compiler,
# g++-arm-linux-gnueabihf, tested under qemu.  Debian's armhf assumes ARMv7
# with VFPv3-D16 and no NEON: a Cortex-A9 with NEON and the upper 16 VFP
# registers turned off (qemu 7.2 of Debian 12 knows no vfp-d32, nor needs
# it with NEON off), where a Cortex-A7 would have NEON and VFPv4.
# Raspberry Pi OS says armhf on the ARMv6 of a Pi Zero or Pi 1 too, where
# the program of the armhf .deb dies with "Illegal instruction": the .deb
# refuses a CPU older than ARMv7, naming the linux-armv5te archive.
set(APARITII_TRIPLE arm-linux-gnueabihf)
set(APARITII_ARCH armv7)
set(APARITII_ARCH_WORDS ARMv7)
set(APARITII_DEB_ARCH armhf)
set(APARITII_DEB ON)
set(APARITII_DEB_ARM_ARCH 7)
set(APARITII_DEB_INSTEAD armv5te)
set(APARITII_UNAME "armv7l;armv8l")
set(APARITII_QEMU qemu-arm)
set(APARITII_CPUS "cortex-a9,neon=off,vfp-d32=off|cortex-a9,neon=off")
set(APARITII_CPU_WORDS "ARMv7 with VFPv3-D16, no NEON")
set(APARITII_ELF_MACHINE "ARM")
set(APARITII_ELF_CLASS ELF32)
set(APARITII_ELF_DATA "little endian")
set(APARITII_CHAR unsigned)
set(APARITII_CODE_ARCH [[Tag_CPU_arch: v7$]])
set(APARITII_PIE OFF)
set(APARITII_ELF_SIZE 850000)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
