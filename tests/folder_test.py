#!/usr/bin/env python3
"""Configure stops on a path of the sources or of the build that holds a
character which a tool of the build cannot take (cmake/folder.cmake),
with one message that names the character and the path, and goes on past
that check where the path holds only characters that the tools take.

    folder_test.py --cmake CMAKE --source DIR

Each case configures the sources, or a link to them from a folder of the
case, into a build folder of its own, with Ninja and with Make.  A path
that passes the check is configured with a compiler that is not there, so
that configure stops at project(), where CMake names the compiler.
Temporary files go under TMPDIR.
"""

import argparse
import itertools
import os
import re
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "helpers"))
from skips import run  # noqa: E402

ARGS = None
# A folder's name that every tool of the build takes: blanks, letters with
# diacritics, brackets, parentheses and the other characters of names.
TAKEN = "proiecte școală [v2] (copie) 'a' & =d ,e %f {g} ~h @i +j !k"
NINJA, MAKE = "Ninja", "Unix Makefiles"


class Folder(unittest.TestCase):
    # A character of a folder's name, the generators that refuse it, and
    # the words that name it in the message.
    CASES = (
        (";", (NINJA, MAKE), "a semicolon"),
        ('"', (NINJA, MAKE), "a double quote"),
        ("#", (NINJA, MAKE), "a number sign"),
        ("<", (NINJA, MAKE), "a less-than sign"),
        (">", (NINJA, MAKE), "a greater-than sign"),
        ("|", (NINJA, MAKE), "a vertical bar"),
        ("$", (NINJA,), "a dollar sign"),
        ("${", (NINJA, MAKE), "a dollar sign before a brace"),
        (":", (MAKE,), "a colon"),
        ("\t", (NINJA, MAKE), "a control character"),
        ("\n", (NINJA, MAKE), "a control character"),
        (TAKEN, (), None),
    )

    def configure(self, tmp, source, build, generator):
        done = subprocess.run(
            [ARGS.cmake, "-S", source, "-B", build, "-G", generator,
             "-DCMAKE_EXPORT_COMPILE_COMMANDS=ON",
             "-DCMAKE_CXX_COMPILER=" + os.path.join(tmp, "no-compiler")],
            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        self.assertNotEqual(done.returncode, 0, done.stdout)
        return done.stdout

    def test_refused(self):
        for (char, refusing, words), generator, what in itertools.product(
                self.CASES, (NINJA, MAKE), ("sources", "build")):
            with self.subTest(char=char, generator=generator, folder=what), \
                    tempfile.TemporaryDirectory() as tmp:
                odd = os.path.join(tmp, "a%sb" % char)
                os.mkdir(odd)
                source, build = ARGS.source, os.path.join(odd, "b")
                if what == "sources":
                    source = os.path.join(odd, "aparitii")
                    os.symlink(ARGS.source, source)
                    build = os.path.join(tmp, "b")
                out = self.configure(tmp, source, build, generator)
                flat = " ".join(out.split())
                if generator not in refusing:
                    self.assertNotIn("tool of the build", out)
                    self.assertIn("CMAKE_CXX_COMPILER", out)
                    continue
                self.assertEqual(len(re.findall("CMake Error", out)), 1, out)
                self.assertIn("The path of the %s" % what, flat)
                self.assertIn("It holds %s" % words, flat, out)
                if char.isprintable():
                    # The path on a line of its own, as it is.
                    self.assertIn("\n    %s\n" % (
                        source if what == "sources" else build), out)
                    self.assertIn("It holds %s, %s." % (words, char), flat,
                                  out)


def main():
    global ARGS
    parser = argparse.ArgumentParser(
        description=__doc__.splitlines()[0],
        formatter_class=argparse.RawDescriptionHelpFormatter, epilog=__doc__)
    for option in ("cmake", "source"):
        parser.add_argument("--" + option, required=True)
    ARGS = parser.parse_args()
    run(Folder)


if __name__ == "__main__":
    main()
