# Cross build for Linux on s390x with Debian's cross compiler,
# g++-s390x-linux-gnu, tested under qemu. Debian's s390x compiler builds for
# the z196 (-march=arch9). qemu's z196-base holds features that qemu cannot
# emulate, each turned off here; its own default model runs code for much
# newer machines.
set(APARITII_TRIPLE s390x-linux-gnu)
set(APARITII_ARCH s390x)
set(APARITII_ARCH_WORDS s390x)
set(APARITII_DEB_ARCH s390x)
set(APARITII_DEB OFF)
set(APARITII_UNAME s390x)
set(APARITII_QEMU qemu-s390x)
set(APARITII_CPUS "z196-base,klmd-sha-1=off,kimd-sha-1=off,km-tdea-192=off,km-tdea-128=off,km-dea=off,kmc-tdea-192=off,kmc-tdea-128=off,kmc-dea=off,kmac-tdea-192=off,kmac-tdea-128=off,kmac-dea=off,dateh2=off,cmpsceh=off,pfpo=off,dfphp=off,dfp=off,emon=off,parseh=off,hfpue=off,hfpm=off,nonqks=off,csske=off,asnlxr=off,tods=off")
set(APARITII_CPU_WORDS "those that qemu cannot emulate")
set(APARITII_ELF_MACHINE "IBM S/390")
set(APARITII_ELF_CLASS ELF64)
set(APARITII_ELF_DATA "big endian")
set(APARITII_CHAR unsigned)
set(APARITII_PIE OFF)
set(APARITII_ELF_SIZE 1650000)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
