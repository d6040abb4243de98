# mipsel, MIPS32 release 2 (the 24Kf), which Debian 13 no longer releases
# for.
set(CMAKE_SYSTEM_PROCESSOR mipsel)
set(triple mipsel-linux-gnu)
set(qemu qemu-mipsel)
set(cpu 24Kf)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
