# A toolchain file for AArch64 whose qemu no machine has, for the tests of a
# cross build that lacks its emulator: configure stops before it runs the
# compiler, so that any file stands for it (CMAKE_CXX_COMPILER).
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(triple aarch64-linux-gnu)
set(qemu qemu-aarch64-of-no-machine)
set(cpu cortex-a53)
include(${CMAKE_CURRENT_LIST_DIR}/../../toolchains/linux-cross.cmake)
