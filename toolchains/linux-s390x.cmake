# s390x, for which Debian's compiler builds for the z196 (-march=arch9):
# qemu's z196-base, without the features that qemu cannot emulate.
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(triple s390x-linux-gnu)
set(qemu qemu-s390x)
set(cpu z196-base,klmd-sha-1=off,kimd-sha-1=off,km-tdea-192=off,km-tdea-128=off,km-dea=off,kmc-tdea-192=off,kmc-tdea-128=off,kmc-dea=off,kmac-tdea-192=off,kmac-tdea-128=off,kmac-dea=off,dateh2=off,cmpsceh=off,pfpo=off,dfphp=off,dfp=off,emon=off,parseh=off,hfpue=off,hfpm=off,nonqks=off,csske=off,asnlxr=off,tods=off)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
