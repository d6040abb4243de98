# The facts of x86-64, which CMakeLists.txt includes for a native build
# there, as the toolchain file of a cross build gives those of its
# architecture (toolchains/linux-cross.cmake names them).  No toolchain: a
# native build takes the machine's own.  The x86-64 baseline has no SSE3,
# which qemu's qemu64 model has: without it, -pni, the model is the oldest
# x86-64.
set(APARITII_ARCH x86_64)
set(APARITII_ARCH_WORDS x86-64)
set(APARITII_DEB_ARCH amd64)
set(APARITII_DEB ON)
set(APARITII_UNAME x86_64)
set(APARITII_QEMU qemu-x86_64)
set(APARITII_CPUS "qemu64,-pni")
set(APARITII_CPU_WORDS "x86-64 without SSE3, the baseline")
set(APARITII_ELF_MACHINE "Advanced Micro Devices X86-64")
set(APARITII_ELF_CLASS ELF64)
set(APARITII_ELF_DATA "little endian")
set(APARITII_CHAR signed)
set(APARITII_PIE ON)
set(APARITII_ELF_SIZE 1500000)
