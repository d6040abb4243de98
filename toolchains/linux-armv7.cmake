# ARMv7 (Debian's armhf), which Debian takes with VFPv3-D16 and no NEON: a
# Cortex-A9 with NEON and the upper 16 VFP registers turned off.
set(CMAKE_SYSTEM_PROCESSOR armv7)
set(triple arm-linux-gnueabihf)
set(qemu qemu-arm)
set(cpu cortex-a9,neon=off,vfp-d32=off)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
# qemu 7.2 (Debian 12's) knows no vfp-d32, nor needs it with NEON off.
execute_process(COMMAND ${APARITII_QEMU} -cpu ${cpu} /dev/null
  ERROR_VARIABLE said)
if(said MATCHES "vfp-d32")
  set(CMAKE_CROSSCOMPILING_EMULATOR ${APARITII_QEMU} -cpu cortex-a9,neon=off)
endif()
