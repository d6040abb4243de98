# Cross build for Linux on riscv64 with Debian's cross compiler,
# g++-riscv64-linux-gnu, tested under qemu. Debian's riscv64 assumes RV64GC,
# which the SiFive U54 is: qemu's own default model has extensions beyond
# it, such as Zbb.  The binutils of Debian 13 also name the atomic
# instructions (A) as its two halves, Zaamo and Zalrsc.
set(APARITII_TRIPLE riscv64-linux-gnu)
set(APARITII_ARCH riscv64)
set(APARITII_ARCH_WORDS riscv64)
set(APARITII_DEB_ARCH riscv64)
set(APARITII_DEB OFF)
set(APARITII_UNAME riscv64)
set(APARITII_QEMU qemu-riscv64)
set(APARITII_CPUS "sifive-u54")
set(APARITII_CPU_WORDS RV64GC)
set(APARITII_ELF_MACHINE "RISC-V")
set(APARITII_ELF_CLASS ELF64)
set(APARITII_ELF_DATA "little endian")
set(APARITII_CHAR unsigned)
set(APARITII_CODE_ARCH [[Tag_RISCV_arch: "rv64i[0-9p]+_m[0-9p]+_a[0-9p]+_f[0-9p]+_d[0-9p]+_c[0-9p]+(_zicsr[0-9p]+)?(_zifencei[0-9p]+)?(_zmmul[0-9p]+)?(_zaamo[0-9p]+)?(_zalrsc[0-9p]+)?"$]])
set(APARITII_PIE OFF)
set(APARITII_ELF_SIZE 1200000)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
