# i686 (Debian's i386), the Pentium II's.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(triple i686-linux-gnu)
set(qemu qemu-i386)
set(cpu pentium2)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
