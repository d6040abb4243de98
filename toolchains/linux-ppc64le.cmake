# ppc64le (Debian's ppc64el), which Debian takes to be a POWER8.
set(CMAKE_SYSTEM_PROCESSOR ppc64le)
set(triple powerpc64le-linux-gnu)
set(qemu qemu-ppc64le)
set(cpu power8)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
