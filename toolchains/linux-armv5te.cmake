# ARMv5TE (Debian's armel), the ARM926's, so that its programs also run
# on the ARMv6 of a Raspberry Pi Zero or Pi 1, which armhf's do not.
set(CMAKE_SYSTEM_PROCESSOR armv5te)
set(triple arm-linux-gnueabi)
set(qemu qemu-arm)
set(cpu arm926)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
