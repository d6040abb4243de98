# Cross build for Linux on ppc64le with Debian's cross compiler,
# g++-powerpc64le-linux-gnu, tested under qemu. Debian's ppc64el assumes a
# POWER8.
set(APARITII_TRIPLE powerpc64le-linux-gnu)
set(APARITII_ARCH ppc64le)
set(APARITII_ARCH_WORDS ppc64le)
set(APARITII_DEB_ARCH ppc64el)
set(APARITII_DEB OFF)
set(APARITII_UNAME ppc64le)
set(APARITII_QEMU qemu-ppc64le)
set(APARITII_CPUS "power8")
set(APARITII_ELF_MACHINE "PowerPC64")
set(APARITII_ELF_CLASS ELF64)
set(APARITII_ELF_DATA "little endian")
set(APARITII_CHAR unsigned)
set(APARITII_PIE OFF)
set(APARITII_ELF_SIZE 2300000)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
