#!/usr/bin/env python3
"""What the documents say of the sources, checked against the sources,
without running the program: run once, with the checks of the sources.

    sources_test.py [unittest args]

The documents are README.md and the pages of docs/, as they lie beside this
folder.  It exits 0 when the checks pass and 1 when one fails.
"""

import os
import re
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
sys.path.insert(0, os.path.join(HERE, "helpers"))
import packages  # noqa: E402
from documents import documents  # noqa: E402
from skips import exit_with  # noqa: E402



class InstallLines(unittest.TestCase):
    def test_groups(self):
        """Each of the documents' install lines is the line of one group of
        .ci/packages (helpers/packages.py): it installs the group's
        packages, which CI installs, without what they only recommend,
        after it has added the architectures of those that are another
        architecture's, and only those.  Every group has its line, but one
        that only other groups bring in."""
        groups = packages.groups(ROOT)
        lines = {packages.line(groups, name): name for name in groups}
        shown = [(document, found) for document, text in documents().items()
                 for found in re.findall(
                     r"^\s*((?:dpkg --add-architecture \S+ && )*"
                     r"apt-get update && apt-get install .*)$", text, re.M)]
        for document, line in shown:
            with self.subTest(document, line=line):
                self.assertTrue(line in lines, "not the line of a group of "
                                "the packages of .ci/packages")
        brought = {word[1:] for words in groups.values() for word in words
                   if word.startswith("@")}
        missing = ((set(groups) - brought) -
                   {lines.get(line) for _, line in shown})
        self.assertEqual(missing, set(), "groups without an install line in "
                         "the documents")


if __name__ == "__main__":
    exit_with(unittest.main(verbosity=2, exit=False).result)
