# AArch64 (Debian's arm64).  The Cortex-A53 of a Raspberry Pi 3 is the
# oldest CPU that runs 64-bit ARM.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(triple aarch64-linux-gnu)
set(qemu qemu-aarch64)
set(cpu cortex-a53)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
