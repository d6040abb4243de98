#!/usr/bin/env python3
"""What a built program promises, read off the file by binutils.

    artifact_test.py elf PROGRAM [options] [unittest args]
    artifact_test.py pe PROGRAM [options] [unittest args]

elf: an ELF program, read by readelf (--readelf) and objdump (--objdump).
  --static      it needs no shared library and no loader
  --libs RE     else, every shared library it needs matches RE
  --needs RE    one shared library that it needs matches RE
  --hardened    full RELRO (read-only after start, every symbol bound at
                start where it binds any) and no executable stack
  --pie         a PIE, whose code lands at a random address
  --arch A     it is of the architecture A, as helpers/architectures.py
                has it: its Machine, Class and Data as readelf -h says
                them, what readelf -A says its code was built for, and,
                --static, whether it is a PIE and, --stripped, its size;
                and, with --cxx, that compiler's char is signed or
                unsigned as there
  --canary F    in F, the program's compiled object, main checks a stack
                canary
  --relr        its relative relocations are packed (DT_RELR)
pe: a Windows program, read by objdump (--objdump).
  --dlls RE     every DLL that it imports matches RE (case aside)
  --hardened    ASLR, with high entropy, and DEP
  --console     a console program (the CUI subsystem), which a Command
                Prompt waits for and gives its standard streams
Both:
  --stripped    it holds no symbol table
  --size N      it is at most N bytes

It exits 0 when the checks pass, 1 when one fails, and 77 when a tool is
missing, which it names; in CI (CI=true) a missing tool is a failure.
"""

import argparse
import os
import re
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                "helpers"))
from skips import need, run as run_tests  # noqa: E402
from architectures import ARCHITECTURES  # noqa: E402

ARGS = None


def tool(name):
    """The binutils program that --NAME gives."""
    return need(getattr(ARGS, name), name)


def run(name, *args, file=None):
    done = subprocess.run([tool(name)] + list(args) + [file or ARGS.program],
                          capture_output=True, text=True,
                          env=dict(os.environ, LC_ALL="C"))
    if done.returncode != 0:
        raise AssertionError("%s %s: %s" % (name, " ".join(args),
                                            done.stderr))
    return done.stdout


class Both(unittest.TestCase):
    def assertHas(self, pattern, text, why):
        """`text` matches `pattern`, else the failure says `why` alone."""
        if not re.search(pattern, text, re.M):
            self.fail(why)

    def assertHasNot(self, pattern, text, why):
        found = re.search(pattern, text, re.M)
        if found:
            self.fail("%s: %s" % (why, found.group(0).strip()))

    def test_size(self):
        if ARGS.size is None:
            self.skipTest("no size limit given")
        size = os.path.getsize(ARGS.program)
        self.assertLessEqual(size, ARGS.size, "%s: %d bytes, more than %d"
                             % (ARGS.program, size, ARGS.size))


class Elf(Both):
    def setUp(self):
        # Without a tool that it needs, every check is skipped: CTest then
        # reports the test skipped.
        if ARGS.canary:
            tool("objdump")
        self.header = run("readelf", "-W", "-h")
        self.assertHas(r"Type:\s+(EXEC|DYN)", self.header,
                       "not an ELF program")
        self.dynamic = run("readelf", "-W", "-d")
        self.segments = run("readelf", "-W", "-l")
        self.libs = re.findall(r"\(NEEDED\)\s+Shared library: \[(.*)\]",
                               self.dynamic)

    def test_linking(self):
        if ARGS.static:
            self.assertEqual(self.libs, [], "needs shared libraries")
            self.assertHasNot(r"^\s*INTERP\s.*$", self.segments,
                              "needs a loader")
        for lib in self.libs if ARGS.libs else []:
            self.assertHas(ARGS.libs, lib, "needs " + lib)
        if ARGS.needs:
            self.assertTrue([lib for lib in self.libs
                             if re.search(ARGS.needs, lib)],
                            "needs none of %s but %s" % (ARGS.needs,
                                                         self.libs))

    def test_identity(self):
        """The program is of the architecture that it claims, and so is
        the compiler's char."""
        if not ARGS.arch:
            self.skipTest("not asked for")
        arch = ARCHITECTURES[ARGS.arch]
        for field, want in (("Machine", re.escape(arch.machine) + "$"),
                            ("Class", "ELF%d$" % arch.bits),
                            ("Data", ".*%s endian$" % arch.endian)):
            self.assertHas(r"^\s*%s:\s+%s" % (field, want), self.header,
                           "not %s %s" % (field, want))
        if arch.code:
            attributes = run("readelf", "-A")
            self.assertHas(r"^\s*" + arch.code, attributes,
                           "its code is built for more than %s:\n%s"
                           % (arch.code, attributes))
        if ARGS.cxx:
            macros = subprocess.run([ARGS.cxx, "-dM", "-E", "-x", "c++",
                                     os.devnull], capture_output=True,
                                    text=True, check=True).stdout
            self.assertEqual("__CHAR_UNSIGNED__" in macros,
                             arch.char == "unsigned", "char is not " +
                             arch.char)

    def test_pie(self):
        if not ARGS.pie:
            self.skipTest("not asked for")
        self.assertHas(r"Type:\s+DYN", self.header, "not a PIE")
        self.assertHas(r"\(FLAGS_1\).*\bPIE\b", self.dynamic, "not a PIE")

    def test_hardened(self):
        if not ARGS.hardened:
            self.skipTest("not asked for")
        self.assertHas(r"^\s*GNU_RELRO\s", self.segments, "no RELRO")
        # Without a dynamic section (a static program that is no PIE)
        # nothing is bound after start.
        if "There is no dynamic section" not in self.dynamic:
            self.assertHas(r"\(FLAGS\).*\bBIND_NOW\b|\(FLAGS_1\).*\bNOW\b",
                           self.dynamic,
                           "symbols bound lazily: RELRO is partial")
        self.assertHas(r"^\s*GNU_STACK\s", self.segments,
                       "no GNU_STACK: the stack is executable")
        self.assertHasNot(r"^\s*GNU_STACK\s.*\bRWE\b.*$", self.segments,
                          "the stack is executable")

    def test_canary(self):
        if not ARGS.canary:
            self.skipTest("not asked for")
        main = run("objdump", "-dr", "--disassemble=main", file=ARGS.canary)
        self.assertHas(r"<main>:", main, "no main in %s" % ARGS.canary)
        self.assertHas(r"__stack_chk_fail", main,
                       "main does not check a stack canary")

    def test_relr(self):
        if not ARGS.relr:
            self.skipTest("not asked for")
        self.assertHas(r"\(RELR\)", self.dynamic,
                       "relative relocations not packed")

    def test_stripped(self):
        if not ARGS.stripped:
            self.skipTest("not asked for")
        sections = run("readelf", "-W", "-S")
        self.assertHasNot(r"\s\.symtab\s", sections, "not stripped")


class Pe(Both):
    def setUp(self):
        self.header = run("objdump", "-p")
        self.assertIn("PE32+", self.header, "not a 64-bit Windows program")

    def test_console(self):
        if not ARGS.console:
            self.skipTest("not asked for")
        self.assertHas(r"^Subsystem\s+00000003\s+\(Windows CUI\)$",
                       self.header, "not a console program")

    def test_dlls(self):
        if not ARGS.dlls:
            self.skipTest("not asked for")
        dlls = re.findall(r"^\s*DLL Name: (\S+)", self.header, re.M)
        self.assertTrue(dlls, "imports no DLL")
        for dll in dlls:
            self.assertHas(ARGS.dlls, dll.lower(),
                           "imports %s, beyond Windows' own DLLs" % dll)

    def test_hardened(self):
        if not ARGS.hardened:
            self.skipTest("not asked for")
        flags = re.search(r"^DllCharacteristics.*?\n((?:\t\t.*\n)*)",
                          self.header, re.M)
        self.assertIsNotNone(flags, "no DllCharacteristics")
        for flag, what in (("DYNAMIC_BASE", "ASLR"),
                           ("HIGH_ENTROPY_VA", "ASLR with high entropy"),
                           ("NX_COMPAT", "DEP")):
            self.assertIn(flag, flags.group(1), "no " + what)

    def test_stripped(self):
        if not ARGS.stripped:
            self.skipTest("not asked for")
        self.assertNotIn("HAS_SYMS", run("objdump", "-f"), "not stripped")


def main():
    global ARGS
    parser = argparse.ArgumentParser(
        description=__doc__.splitlines()[0],
        formatter_class=argparse.RawDescriptionHelpFormatter, epilog=__doc__)
    parser.add_argument("kind", choices=("elf", "pe"))
    parser.add_argument("program")
    parser.add_argument("--readelf")
    parser.add_argument("--objdump")
    parser.add_argument("--static", action="store_true")
    parser.add_argument("--libs")
    parser.add_argument("--needs")
    parser.add_argument("--hardened", action="store_true")
    parser.add_argument("--pie", action="store_true")
    parser.add_argument("--arch", choices=ARCHITECTURES)
    parser.add_argument("--cxx")
    parser.add_argument("--canary")
    parser.add_argument("--relr", action="store_true")
    parser.add_argument("--dlls")
    parser.add_argument("--console", action="store_true")
    parser.add_argument("--stripped", action="store_true")
    parser.add_argument("--size", type=int)
    ARGS = parser.parse_args()
    if ARGS.arch and ARGS.static:
        ARGS.pie = ARGS.pie or ARCHITECTURES[ARGS.arch].pie
        if ARGS.stripped:
            ARGS.size = ARGS.size or ARCHITECTURES[ARGS.arch].size
    if not os.path.isfile(ARGS.program):
        sys.exit("no program %s" % ARGS.program)
    run_tests(Elf if ARGS.kind == "elf" else Pe)


if __name__ == "__main__":
    main()
