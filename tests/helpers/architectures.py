"""What the tests expect of each Linux architecture's program, by the name
that its archive and its toolchain file give it (linux-ARCH):

    machine, bits, endian   what readelf -h says: Machine, Class, Data
    char                    whether char is signed or unsigned
    pie                     whether its release is a static PIE: where its
                            C library has the start files (rcrt1.o) of one
    size                    the bytes that its installed release may take
    debian, uname           Debian's name for it, and what uname -m says
                            on it (a note in brackets where one is due)
    code                    where readelf -A says what the code was built
                            for, a pattern of the baseline
    cpus                    the qemu-user commands that run the dialogues
                            on older CPUs than the toolchain file's, which
                            its programs must run on too

The toolchain file holds the rest: the compiler, the emulator and the
oldest CPU, on which every test runs.  The documents' table of which file
for which machine is checked against this one.
"""

import collections

Arch = collections.namedtuple(
    "Arch", "machine bits endian char pie size debian uname code cpus",
    defaults=(None, ()))

ARCHITECTURES = {
    # The x86-64 baseline has no SSE3, which qemu's qemu64 model has.
    "x86_64": Arch("Advanced Micro Devices X86-64", 64, "little", "signed",
                   True, 1500000, "amd64", ["x86_64"],
                   cpus=["qemu-x86_64 -cpu qemu64,-pni"]),
    "aarch64": Arch("AArch64", 64, "little", "unsigned", True, 1450000,
                    "arm64", ["aarch64"]),
    # Also the ARMv6 of a Raspberry Pi Zero or Pi 1, the ARM1176.
    "armv5te": Arch("ARM", 32, "little", "unsigned", False, 1200000,
                    "armel", ["armv6l (Raspberry Pi Zero and Pi 1)",
                              "armv5tel"], r"Tag_CPU_arch: v5TE$",
                    ["qemu-arm -cpu arm1176"]),
    "armv7": Arch("ARM", 32, "little", "unsigned", False, 850000, "armhf",
                  ["armv7l", "armv8l"], r"Tag_CPU_arch: v7$"),
    "i686": Arch("Intel 80386", 32, "little", "signed", True, 1600000,
                 "i386", ["i686", "x86_64 (where a 32-bit Debian runs a "
                          "64-bit kernel)"]),
    "mips64el": Arch("MIPS R3000", 64, "little", "signed", False, 1500000,
                     "mips64el", ["mips64"]),
    "mipsel": Arch("MIPS R3000", 32, "little", "signed", False, 1400000,
                   "mipsel", ["mips"]),
    "ppc64le": Arch("PowerPC64", 64, "little", "unsigned", False, 2300000,
                    "ppc64el", ["ppc64le"]),
    # RV64GC, whose atomics the binutils of Debian 13 also name as their
    # two halves, Zaamo and Zalrsc.
    "riscv64": Arch("RISC-V", 64, "little", "unsigned", False, 1200000,
                    "riscv64", ["riscv64"],
                    r'Tag_RISCV_arch: "rv64i[0-9p]+_m[0-9p]+_a[0-9p]+_f[0-9p]+'
                    r'_d[0-9p]+_c[0-9p]+(_zicsr[0-9p]+)?(_zifencei[0-9p]+)?'
                    r'(_zmmul[0-9p]+)?(_zaamo[0-9p]+)?(_zalrsc[0-9p]+)?"$'),
    "s390x": Arch("IBM S/390", 64, "big", "unsigned", False, 1650000,
                  "s390x", ["s390x"]),
}
