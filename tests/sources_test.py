#!/usr/bin/env python3
"""What the documents say of the sources, checked against the sources,
without running the program: run once, with the checks of the sources.

    sources_test.py [unittest args]

The documents are README.md and the pages of docs/, as they lie beside this
folder.  It exits 0 when the checks pass and 1 when one fails.
"""

import glob
import os
import re
import sys
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def documents():
    """{name: text} of the README and the pages of docs/."""
    names = ["README.md"] + sorted(
        os.path.relpath(path, ROOT)
        for path in glob.glob(os.path.join(ROOT, "docs", "*.md")))
    texts = {}
    for name in names:
        with open(os.path.join(ROOT, name), encoding="utf-8") as f:
            texts[name] = f.read()
    return texts


class InstallLines(unittest.TestCase):
    def test_groups(self):
        """Each of the documents' install lines installs one group of
        .ci/packages, the packages that CI installs, without what they only
        recommend, and every group has its line, but one that only other
        groups bring in.  A line first adds to dpkg the architectures of
        its packages that are another architecture's (NAME:ARCH), and only
        those."""
        groups = {}
        with open(os.path.join(ROOT, ".ci", "packages")) as f:
            for line in f:
                if line.strip() and not line.startswith("#"):
                    name, _, *names = line.split()
                    groups[name] = names

        def packages(name):
            return [p for word in groups[name]
                    for p in (packages(word[1:]) if word.startswith("@")
                              else [word])]

        shown = [(document,) + found
                 for document, text in documents().items()
                 for found in re.findall(
                     r"^\s*((?:dpkg --add-architecture \S+ && )*)"
                     r"apt-get update && apt-get install ((?:-\S+ )*)(.*)$",
                     text, re.M)]
        lines = {" ".join(packages(name)): name for name in groups}
        for document, added, options, line in shown:
            with self.subTest(document, line=line):
                self.assertEqual(options, "-y --no-install-recommends ")
                self.assertIn(line, lines, "%s installs what no group of "
                              ".ci/packages names" % document)
                self.assertEqual(
                    added.split(" && ")[:-1],
                    ["dpkg --add-architecture " + arch for arch in sorted(
                        {p.split(":")[1] for p in line.split() if ":" in p})])
        brought = {word[1:] for names in groups.values() for word in names
                   if word.startswith("@")}
        missing = ((set(groups) - brought) -
                   {lines.get(line) for _, _, _, line in shown})
        self.assertEqual(missing, set(), "groups without an install line in "
                         "the documents")


if __name__ == "__main__":
    result = unittest.main(verbosity=2, exit=False).result
    sys.exit(0 if result.wasSuccessful() else 1)
