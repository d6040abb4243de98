#!/usr/bin/env python3
"""What the documents say of the sources, checked against the sources,
without running the program: run once, with the checks of the sources.

    sources_test.py [unittest args]

The documents are README.md and the pages of docs/, and their Romanian,
CITESTE.md and the pages of docs/ro/, as they lie beside this folder.  It
exits 0 when the checks pass and 1 when one fails.
"""

import os
import re
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
sys.path.insert(0, os.path.join(HERE, "helpers"))
sys.path.insert(0, os.path.join(ROOT, "tools"))
sys.path.insert(0, os.path.join(ROOT, "po"))
import facts  # noqa: E402
from documents import documents  # noqa: E402
from skips import exit_with  # noqa: E402
from translate import config, program_texts  # noqa: E402

# The walk through the program, in English; po4a makes its translations.
WALK = "docs/how-it-works.md"

# A block that presets/generate.py makes of a group of
# tools/debian-packages, with its install line as root types it and as a
# user who has sudo does (which python3 presets/generate.py --check holds
# to the group), and any install line, in either form.
BLOCK = re.compile(r"^ *<!-- generated: install:(\S+) -->\n"
                   r" *```sh\n *%s\n *(.*)\n *```\n *\n"
                   r" *```sh\n *%s\n *(.*)\n *```\n *<!-- end generated -->$"
                   % (re.escape(facts.AS_ROOT), re.escape(facts.WITH_SUDO)),
                   re.M)
LINE = re.compile(r"^ *((?:sudo )?(?:dpkg --add-architecture \S+ && "
                  r"(?:sudo )?)*apt-get update && (?:sudo )?apt-get install "
                  r".*)$", re.M)
# A block of shell commands, its indentation and its lines.
SHELL = re.compile(r"^( *)```sh\n(.*?)^\1```$", re.M | re.S)
# A command that needs root: one that installs or removes Debian's
# packages or adds an architecture to dpkg, or that installs into /usr or
# removes from /usr/local.
NEEDS_ROOT = re.compile(r"^(?:sudo )?(?:apt-get (?:update|install|purge)|"
                        r"apt (?:install|purge)|dpkg --add-architecture)\b|"
                        r"--prefix /usr\b|\brm(?:dir)? .*/usr/local/")


class InstallLines(unittest.TestCase):
    def test_groups(self):
        """Each of the documents' install lines is made from its group of
        tools/debian-packages, in a block that presets/generate.py makes:
        none is written by hand.  Every group has its line, but one that
        only other groups bring in."""
        shown = set()
        for document, text in documents().items():
            made = {line for _, root, sudo in BLOCK.findall(text)
                    for line in (root, sudo)}
            shown.update(group for group, _, _ in BLOCK.findall(text))
            for line in LINE.findall(text):
                with self.subTest(document, line=line):
                    self.assertIn(line, made, "not in a block generated: "
                                  "install:GROUP")
        missing = set(facts.groups()) - facts.brought() - shown
        self.assertEqual(missing, set(), "groups without an install line in "
                         "the documents")


class Root(unittest.TestCase):
    def test_sudo(self):
        """Each command of the documents that needs root is in a block of
        its own that says so (its first line facts.AS_ROOT), and the next
        block of the document gives the same as a user who has sudo types
        it (facts.WITH_SUDO, then each line with sudo in front of each
        command that && joins, facts.sudo()); no sudo is typed elsewhere."""
        for document, text in documents().items():
            blocks = [block.split("\n")[:-1] for _, block in
                      SHELL.findall(text)]
            for number, lines in enumerate(blocks):
                lines = [line.strip() for line in lines]
                with self.subTest(document, block=lines[:2]):
                    if lines[:1] == [facts.AS_ROOT]:
                        after = [line.strip() for line in
                                 (blocks[number + 1:] or [[]])[0]]
                        self.assertEqual(
                            after, [facts.WITH_SUDO] + [
                                facts.sudo(line) for line in lines[1:]],
                            "not followed by the same, with sudo")
                    elif lines[:1] != [facts.WITH_SUDO]:
                        self.assertEqual(
                            [line for line in lines
                             if NEEDS_ROOT.search(line)
                             or line.startswith("sudo ")], [],
                            "commands that need root, in a block not "
                            "marked %s" % facts.AS_ROOT)
                    else:
                        before = [line.strip() for line in
                                  blocks[number - 1]] if number else []
                        self.assertEqual(before[:1], [facts.AS_ROOT],
                                         "a block with sudo that follows "
                                         "none as root")


class Program(unittest.TestCase):
    """What the documents say of main.cpp."""

    def test_quotes(self):
        """Each block of C++ in the documents is lines of main.cpp, one
        after another, as they stand there."""
        with open(os.path.join(ROOT, "main.cpp"), encoding="utf-8") as f:
            lines = f.read().split("\n")
        for document, text in documents().items():
            for block in re.findall(r"^```cpp\n(.*?)^```$", text,
                                    re.M | re.S):
                quoted = block.split("\n")[:-1]
                with self.subTest(document, quote=quoted[0]):
                    self.assertTrue(any(
                        lines[i:i + len(quoted)] == quoted
                        for i in range(len(lines))),
                        "not lines of main.cpp as they stand there:\n" +
                        block)

    def test_one_line_build(self):
        """The README shows the one-line build in the block that CI runs
        (<!-- ci: learner -->), and each line of the documents that builds
        main.cpp with g++ builds it as a line of the README does."""
        texts = documents()
        marked = re.search(r"^<!-- ci: learner -->\n```sh\n(g\+\+ .*)$",
                           texts["README.md"], re.M)
        self.assertTrue(marked, "the README marks no g++ line ci: learner")
        builds = r"^(g\+\+ [^\n]*main\.cpp)(?: && .*)?$"
        readme = set(re.findall(builds, texts["README.md"], re.M))
        for document, text in texts.items():
            for build in re.findall(builds, text, re.M):
                with self.subTest(document, build=build):
                    self.assertIn(build, readme, "not a build of the "
                                  "README's, which CI runs")

    def test_texts_named(self):
        """The walk through the program, in each language, names each file
        of the sources (MANIFEST) that holds one of the program's texts:
        those that change with one."""
        with open(os.path.join(ROOT, "MANIFEST"), encoding="utf-8") as f:
            files = f.read().split("\n")[:-1]
        texts = program_texts()
        holding = []
        for name in files:
            with open(os.path.join(ROOT, name), encoding="utf-8",
                      errors="replace") as f:
                content = f.read()
            if any(text in content for text in texts):
                holding.append(name)
        walks = [WALK] + [out for _, master, outputs in config()[3]
                          if master == WALK for out in outputs.values()]
        for walk in walks:
            with open(os.path.join(ROOT, walk), encoding="utf-8") as f:
                text = f.read()
            with self.subTest(walk):
                self.assertEqual([name for name in holding
                                  if "`%s`" % name not in text], [],
                                 "files that hold the program's texts, "
                                 "which %s does not name" % walk)


class Architectures(unittest.TestCase):
    """What the documents say of the architectures, which come and go with
    their toolchain files."""

    # An archive named by its preset, as a word of its own (not a file's
    # name such as linux-cross.cmake, nor the placeholder linux-ARCH).
    NAMED = re.compile(r"(?<![\w/.-])linux-[a-z0-9_]+(?![\w-]|\.\w)")

    @staticmethod
    def made():
        """The Linux archives that the toolchain files make."""
        return sorted(facts.preset(a) for a in facts.architectures())

    def test_named(self):
        """Each Linux archive that a document names is one that a
        toolchain file makes."""
        made = set(self.made())
        for document, text in documents().items():
            with self.subTest(document):
                self.assertEqual(sorted(set(self.NAMED.findall(text)) - made),
                                 [], "archives that no toolchain file makes")

    def test_fetch_lines(self):
        """The table of the lines that fetch glibc's source has a row for
        each Linux archive, once."""
        text = documents()["docs/licence.md"]
        section = text.split("### Fetching glibc's source\n", 1)[1]
        rows = re.findall(r"^\| (`linux-.*?) \| `apt-get source ", section,
                          re.M)
        named = [n for row in rows for n in self.NAMED.findall(row)]
        self.assertEqual(sorted(named), self.made())


if __name__ == "__main__":
    exit_with(unittest.main(verbosity=2, exit=False).result)
