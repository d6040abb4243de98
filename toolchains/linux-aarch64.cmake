# Cross build for Linux on AArch64 with Debian's cross compiler,
# g++-aarch64-linux-gnu, tested under qemu. The Cortex-A53 is the CPU of a
# Raspberry Pi 3, the oldest that runs 64-bit ARM.
set(APARITII_TRIPLE aarch64-linux-gnu)
set(APARITII_ARCH aarch64)
set(APARITII_ARCH_WORDS AArch64)
set(APARITII_DEB_ARCH arm64)
set(APARITII_DEB ON)
set(APARITII_UNAME aarch64)
set(APARITII_QEMU qemu-aarch64)
set(APARITII_CPUS "cortex-a53")
set(APARITII_CPU_WORDS "Raspberry Pi 3")
set(APARITII_ELF_MACHINE "AArch64")
set(APARITII_ELF_CLASS ELF64)
set(APARITII_ELF_DATA "little endian")
set(APARITII_CHAR unsigned)
set(APARITII_PIE ON)
set(APARITII_ELF_SIZE 1450000)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
