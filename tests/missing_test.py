#!/usr/bin/env python3
"""A build that lacks what it needs stops at configure, with one message
that names each missing program, its Debian package and the lines that
install them, as root types them and as a user who has sudo does, made
from tools/debian-packages.

    missing_test.py --cmake CMAKE --source DIR --generator G --make PROGRAM
                    --cxx COMPILER

The build program is missing where PATH holds nothing, which configure
finds before project() does; the cross compilers are missing where PATH
holds only the build program (which a toolchain file finds from PATH
alone); qemu is missing from a toolchain file that names one that no
machine has (tests/helpers/no-emulator.cmake), whose compiler is given
(--cxx) and never run.  The line that
cmake/install-line.cmake gives for each package of tools/debian-packages is
checked too.  Temporary files go under TMPDIR.
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "helpers"))
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "tools"))
import facts  # noqa: E402
from facts import line_of as install_line  # noqa: E402
from skips import run  # noqa: E402

ARGS = None


class Configure(unittest.TestCase):
    def test_install_lines(self):
        """The line that cmake/install-line.cmake gives for each package
        that tools/debian-packages names, as root types it and as a user
        who has sudo does."""
        named = [package for group in facts.groups()
                 for package in facts.named(group)]
        with tempfile.TemporaryDirectory() as tmp:
            script = os.path.join(tmp, "lines.cmake")
            with open(script, "w") as f:
                f.write("include(\"%s\")\n" % os.path.join(
                    ARGS.source, "cmake", "install-line.cmake"))
                for package in named:
                    f.write("aparitii_install_line(line %s)\n"
                            "message(NOTICE \"${line}\")\n"
                            "message(NOTICE \"${line_sudo}\")\n" % package)
            done = subprocess.run([ARGS.cmake, "-P", script],
                                  capture_output=True, text=True)
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertEqual(done.stderr.splitlines(),
                         [line for package in named
                          for line in (install_line(package),
                                       install_line(package,
                                                    with_sudo=True))])

    # The toolchain file (None: a native build), the generator (None: the
    # build's own), what PATH holds (None: what it holds here; "make": only
    # the build program; "": nothing), more options, and what is missing:
    # program, package, and the package whose group's line installs it.
    CASES = (
        (None, "Ninja", "", [], [("ninja", "ninja-build", None)]),
        (None, "Unix Makefiles", "", [], [("make", "make", None)]),
        # Before the toolchain file, which would miss its compiler too.
        ("toolchains/linux-aarch64.cmake", "Ninja", "", [],
         [("ninja", "ninja-build", None)]),
        ("toolchains/linux-aarch64.cmake", None, "make", [],
         [("aarch64-linux-gnu-g++", "g++-aarch64-linux-gnu", None),
          ("qemu-aarch64", "qemu-user", "g++-aarch64-linux-gnu")]),
        ("toolchains/linux-aarch64.cmake", "Unix Makefiles", "make", [],
         [("aarch64-linux-gnu-g++", "g++-aarch64-linux-gnu", None),
          ("qemu-aarch64", "qemu-user", "g++-aarch64-linux-gnu")]),
        ("toolchains/linux-mipsel.cmake", None, "make", [],
         [("mipsel-linux-gnu-g++", "g++-mipsel-linux-gnu", None),
          ("qemu-mipsel", "qemu-user", "g++-mipsel-linux-gnu")]),
        ("toolchains/mingw-w64-x86_64.cmake", None, "make", [],
         [("x86_64-w64-mingw32-g++", "g++-mingw-w64-x86-64-posix", None)]),
        ("toolchains/mingw-w64-ucrt-x86_64.cmake", None, "make", [],
         [("x86_64-w64-mingw32ucrt-g++", "g++-mingw-w64-ucrt64", None)]),
        # Without the tests too: the probes run under the emulator.
        ("tests/helpers/no-emulator.cmake", None, None, ["-DBUILD_TESTING=OFF"],
         [("qemu-aarch64-of-no-machine", "qemu-user",
           "g++-aarch64-linux-gnu")]),
    )

    def test_stops_with_one_message(self):
        for toolchain, generator, path, options, missing in self.CASES:
            with self.subTest(toolchain=toolchain, generator=generator,
                              path=path), \
                    tempfile.TemporaryDirectory() as tmp:
                env = dict(os.environ)
                make = ARGS.make
                if generator == "Unix Makefiles":
                    make = shutil.which("make")
                elif generator is None:
                    generator = ARGS.generator
                if path is not None:
                    bin_dir = os.path.join(tmp, "bin")
                    os.mkdir(bin_dir)
                    if path:
                        os.symlink(make, os.path.join(
                            bin_dir, os.path.basename(make)))
                    env["PATH"] = bin_dir
                else:
                    options = options + ["-DCMAKE_CXX_COMPILER=" + ARGS.cxx]
                if toolchain:
                    options = options + ["-DCMAKE_TOOLCHAIN_FILE=" +
                                         os.path.join(ARGS.source, toolchain)]
                done = subprocess.run(
                    [ARGS.cmake, "-S", ARGS.source,
                     "-B", os.path.join(tmp, "build"), "-G", generator]
                    + options,
                    env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                    text=True)
                out = done.stdout
                self.assertNotEqual(done.returncode, 0, out)
                self.assertEqual(len(re.findall("CMake Error", out)), 1, out)
                # A message wraps its prose, but keeps the lines that are
                # indented: a program and its package, or an install line.
                lines = re.findall(r"^ {4}(\S.*?)\s*$", out, re.M)
                shown = [line for line in lines if "(Debian: " in line]
                self.assertEqual(
                    shown, ["%s (Debian: %s)" % (program, package)
                            for program, package, _ in missing], out)
                # The lines as root types them, then as a user who has
                # sudo does.
                wanted = []
                for with_sudo in (False, True):
                    for _, package, beside in missing:
                        line = install_line(package, beside, with_sudo)
                        if line not in wanted:
                            wanted.append(line)
                self.assertEqual(
                    [line for line in lines if "apt-get" in line], wanted, out)


def main():
    global ARGS
    parser = argparse.ArgumentParser(
        description=__doc__.splitlines()[0],
        formatter_class=argparse.RawDescriptionHelpFormatter, epilog=__doc__)
    for option in ("cmake", "source", "generator", "make", "cxx"):
        parser.add_argument("--" + option, required=True)
    ARGS = parser.parse_args()
    run(Configure)


if __name__ == "__main__":
    main()
