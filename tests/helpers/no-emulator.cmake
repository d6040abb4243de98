# A toolchain file for AArch64 whose qemu no machine has, for the tests of a
# cross build that lacks its emulator: configure stops before it runs the
# compiler, so that any file stands for it (CMAKE_CXX_COMPILER).
set(APARITII_TRIPLE aarch64-linux-gnu)
set(APARITII_ARCH aarch64)
set(APARITII_QEMU qemu-aarch64-of-no-machine)
set(APARITII_CPUS cortex-a53)
include(${CMAKE_CURRENT_LIST_DIR}/../../toolchains/linux-cross.cmake)
