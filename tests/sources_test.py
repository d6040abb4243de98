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
sys.path.insert(0, os.path.join(ROOT, "tools"))
import facts  # noqa: E402
from documents import documents  # noqa: E402
from skips import exit_with  # noqa: E402

# A block that presets/generate.py makes of a group of
# tools/debian-packages, its install line (which python3
# presets/generate.py --check holds to the group), and any install line.
BLOCK = re.compile(r"^ *<!-- generated: install:(\S+) -->\n"
                   r" *```sh\n *(.*)\n *```\n *<!-- end generated -->$",
                   re.M)
LINE = re.compile(r"^ *((?:dpkg --add-architecture \S+ && )*"
                  r"apt-get update && apt-get install .*)$", re.M)


class InstallLines(unittest.TestCase):
    def test_groups(self):
        """Each of the documents' install lines is made from its group of
        tools/debian-packages, in a block that presets/generate.py makes:
        none is written by hand.  Every group has its line, but one that
        only other groups bring in."""
        shown = set()
        for document, text in documents().items():
            made = {line for _, line in BLOCK.findall(text)}
            shown.update(group for group, _ in BLOCK.findall(text))
            for line in LINE.findall(text):
                with self.subTest(document, line=line):
                    self.assertIn(line, made, "not in a block generated: "
                                  "install:GROUP")
        missing = set(facts.groups()) - facts.brought() - shown
        self.assertEqual(missing, set(), "groups without an install line in "
                         "the documents")


if __name__ == "__main__":
    exit_with(unittest.main(verbosity=2, exit=False).result)
