# riscv64, which Debian takes to be RV64GC, as the SiFive U54 is: qemu's
# own default model has extensions beyond it, such as Zbb.
set(CMAKE_SYSTEM_PROCESSOR riscv64)
set(triple riscv64-linux-gnu)
set(qemu qemu-riscv64)
set(cpu sifive-u54)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
