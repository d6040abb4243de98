#!/usr/bin/env python3
"""A build that lacks what it needs stops at configure, with one message
that names each missing program, its Debian package, and the section of
the documents whose line installs it.

    missing_test.py --cmake CMAKE --source DIR --generator G --make PROGRAM
                    --cxx COMPILER

The build program is missing where PATH holds nothing, which configure
finds before project() does; the cross compilers are missing where PATH
holds only the build program (which a toolchain file finds from PATH
alone); qemu is missing from a toolchain file that names one that no
machine has (tests/helpers/no-emulator.cmake), whose compiler is given
(--cxx) and never run.  The section must hold a line that installs the
package: an apt-get install line that names it, or apt-get build-dep,
where the Build-Depends of debian/control names it.  Temporary files go
under TMPDIR.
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
from skips import run  # noqa: E402

ARGS = None


def slug(heading):
    """A heading's anchor, as the forges make it."""
    return re.sub(r"[^\w -]", "", heading.strip().lower()).replace(" ", "-")


def installs(page, package):
    """Whether the section PAGE (a file of the sources, #, an anchor) holds
    a line that installs `package`."""
    document, anchor = page.split("#")
    sections, name, inside = {}, None, False
    with open(os.path.join(ARGS.source, document), encoding="utf-8") as f:
        for line in f:
            inside ^= line.lstrip().startswith("```")
            if not inside and re.match(r"#+ ", line):
                name = slug(line.split(" ", 1)[1])
            sections[name] = sections.get(name, "") + line
    section = sections.get(anchor)
    with open(os.path.join(ARGS.source, "debian", "control"),
              encoding="utf-8") as f:
        built = re.search(r"^Build-Depends:(.*(?:\n .*)*)", f.read(), re.M)[1]
    for line in re.findall(r"apt-get (?:install|build-dep) .*", section or ""):
        # build-dep installs build-essential, whose packages these are, too.
        if package in line.split() or ("build-dep" in line and (
                package in ("make", "g++", "dpkg-dev") or re.search(
                r"(^|[\s,])%s[\s,:(<\[]" % re.escape(package), built + ","))):
            return True
    return False


class Configure(unittest.TestCase):
    # The toolchain file (None: a native build), the generator (None: the
    # build's own), what PATH holds (None: what it holds here; "make": only
    # the build program; "": nothing), more options, what is missing, each
    # program with its package, and the section that installs them.
    CASES = (
        (None, "Ninja", "", [], [("ninja", "ninja-build")],
         "docs/building.md#what-a-build-needs"),
        (None, "Unix Makefiles", "", [], [("make", "make")],
         "docs/building.md#what-a-build-needs"),
        # Before the toolchain file, which would miss its compiler too.
        ("toolchains/linux-aarch64.cmake", "Ninja", "", [],
         [("ninja", "ninja-build")], "docs/building.md#what-a-build-needs"),
        ("toolchains/linux-aarch64.cmake", None, "make", [],
         [("aarch64-linux-gnu-g++", "g++-aarch64-linux-gnu"),
          ("qemu-aarch64", "qemu-user")], "docs/packages.md#other-architectures"),
        ("toolchains/linux-mipsel.cmake", "Unix Makefiles", "make", [],
         [("mipsel-linux-gnu-g++", "g++-mipsel-linux-gnu"),
          ("qemu-mipsel", "qemu-user")], "docs/packages.md#other-architectures"),
        ("toolchains/mingw-w64-x86_64.cmake", None, "make", [],
         [("x86_64-w64-mingw32-g++", "g++-mingw-w64-x86-64-posix")],
         "docs/platforms.md#windows"),
        ("toolchains/mingw-w64-ucrt-x86_64.cmake", None, "make", [],
         [("x86_64-w64-mingw32ucrt-g++", "g++-mingw-w64-ucrt64")],
         "docs/platforms.md#windows"),
        # Without the tests too: the probes run under the emulator.
        ("tests/helpers/no-emulator.cmake", None, None, ["-DBUILD_TESTING=OFF"],
         [("qemu-aarch64-of-no-machine", "qemu-user")],
         "docs/packages.md#other-architectures"),
    )

    def test_stops_with_one_message(self):
        for toolchain, generator, path, options, missing, page in self.CASES:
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
                # indented: each program and its package.
                self.assertEqual(
                    re.findall(r"^ {4,}(\S.*\(Debian: .*\))\s*$", out, re.M),
                    ["%s (Debian: %s)" % m for m in missing], out)
                self.assertIn(page, " ".join(out.split()))
                for _, package in missing:
                    self.assertTrue(installs(page, package), "%s holds no "
                                    "line that installs %s" % (page, package))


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
