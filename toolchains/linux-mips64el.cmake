# mips64el, MIPS64 release 2, which Debian 13 no longer releases for.
set(CMAKE_SYSTEM_PROCESSOR mips64el)
set(triple mips64el-linux-gnuabi64)
set(qemu qemu-mips64el)
set(cpu MIPS64R2-generic)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
