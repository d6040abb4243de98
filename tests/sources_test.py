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
import subprocess
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
sys.path.insert(0, os.path.join(HERE, "helpers"))
from architectures import ARCHITECTURES  # noqa: E402
from documents import documents, program_texts  # noqa: E402
from skips import exit_with  # noqa: E402

# How the documents show a command that needs root: a block of its own
# that begins with AS_ROOT, then one that begins with WITH_SUDO, whose
# command is the same with sudo in front of each of its commands.
AS_ROOT = "# as root"
WITH_SUDO = "# or, as a user who has sudo"
# A block of shell commands, its indentation and its lines.
SHELL = re.compile(r"^( *)```sh\n(.*?)^\1```$", re.M | re.S)
# A command that needs root: one that installs or removes Debian's
# packages or adds an architecture to dpkg, or that installs into /usr or
# removes from /usr/local.
NEEDS_ROOT = re.compile(r"^(?:sudo )?(?:apt-get (?:update|install|purge|"
                        r"build-dep)|apt (?:install|purge)|dpkg "
                        r"--add-architecture)\b|--prefix /usr\b|"
                        r"\brm(?:dir)? .*/usr/local/")


def sudo(command):
    return " && ".join("sudo " + part for part in command.split(" && "))


class Root(unittest.TestCase):
    def test_sudo(self):
        """Each command of the documents that needs root is in a block of
        its own that says so, and the next block of the document gives the
        same as a user who has sudo types it, sudo in front of each command
        that && joins; no sudo is typed elsewhere."""
        for document, text in documents().items():
            blocks = [[line.strip() for line in block.split("\n")[:-1]]
                      for _, block in SHELL.findall(text)]
            for number, lines in enumerate(blocks):
                with self.subTest(document, block=lines[:2]):
                    after = (blocks[number + 1:] or [[]])[0]
                    before = blocks[number - 1] if number else []
                    if lines[:1] == [AS_ROOT]:
                        self.assertEqual(after, [WITH_SUDO] + [
                            sudo(line) for line in lines[1:]],
                            "not followed by the same, with sudo")
                    elif lines[:1] == [WITH_SUDO]:
                        self.assertEqual(before[:1], [AS_ROOT], "a block "
                                         "with sudo that follows none as root")
                    else:
                        self.assertEqual(
                            [line for line in lines if NEEDS_ROOT.search(line)
                             or line.startswith("sudo ")], [],
                            "commands that need root, in a block not "
                            "marked " + AS_ROOT)


class Program(unittest.TestCase):
    """What the documents say of main.cpp, and of the version."""

    def test_quotes(self):
        """Each block of C++ in the documents is lines of main.cpp, one
        after another, as they stand there, but an exercise's solution,
        a whole program of its own (// exN.cpp)."""
        with open(os.path.join(ROOT, "main.cpp"), encoding="utf-8") as f:
            lines = f.read().split("\n")
        for document, text in documents().items():
            for block in re.findall(r"^```cpp\n(?!// ex\d+\.cpp\n)(.*?)^```$",
                                    text, re.M | re.S):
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
        """hacking.md names each file of the sources that holds one of the
        program's texts: those that change with one."""
        texts = program_texts()
        holding = []
        for top, folders, files in os.walk(ROOT):
            folders[:] = [f for f in folders if top != ROOT or f not in (
                ".git", "build")]
            for name in files:
                path = os.path.join(top, name)
                with open(path, "rb") as f:
                    content = f.read()
                # A program that a build left (the one-line build's)
                # holds them too, and is no file of the sources.
                if b"\0" not in content and any(
                        text.encode() in content for text in texts):
                    holding.append(os.path.relpath(path, ROOT))
        with open(os.path.join(ROOT, "docs", "hacking.md"),
                  encoding="utf-8") as f:
            text = f.read()
        self.assertEqual(sorted(name for name in holding
                                if "`%s`" % name not in text), [],
                         "files that hold the program's texts, which "
                         "hacking.md does not name")

    def test_version(self):
        """The version of project() is that of the first entry of
        debian/changelog, as dpkg reads it."""
        with open(os.path.join(ROOT, "CMakeLists.txt"), encoding="utf-8") as f:
            project = re.search(r"^project\(\w+\s+VERSION (\S+)", f.read(),
                                re.M)[1]
        done = subprocess.run(["dpkg-parsechangelog", "-l", os.path.join(
            ROOT, "debian", "changelog"), "-SVersion"], capture_output=True,
            text=True)
        self.assertEqual((done.returncode, done.stdout.strip()),
                         (0, project), done.stderr)


class Architectures(unittest.TestCase):
    """What the documents say of the architectures, which come and go with
    their toolchain files."""

    # An archive named by its architecture, as a word of its own (not a
    # file's name such as linux-cross.cmake, nor the placeholder linux-ARCH).
    NAMED = re.compile(r"(?<![\w/.-])linux-[a-z0-9_]+(?![\w-]|\.\w)")

    @staticmethod
    def made():
        """The Linux archives: the native one, and one of each toolchain
        file."""
        return sorted(["linux-x86_64"] + [
            name[:-len(".cmake")] for name in os.listdir(os.path.join(
                ROOT, "toolchains")) if re.fullmatch(r"linux-\w+\.cmake", name)
            and name != "linux-cross.cmake"])

    def test_named(self):
        """Each Linux archive that a document names is one that a
        toolchain file makes, and the tests know each of them."""
        made = set(self.made())
        self.assertEqual(sorted("linux-" + a for a in ARCHITECTURES),
                         self.made())
        for document, text in documents().items():
            with self.subTest(document):
                self.assertEqual(sorted(set(self.NAMED.findall(text)) - made),
                                 [], "archives that no toolchain file makes")

    def test_table(self):
        """The table of which file for which machine has a row for each
        Linux archive, which names what uname -m and dpkg say there as the
        tests expect."""
        text = documents()["docs/packages.md"]
        rows = re.findall(r"^\| (.*?) \| (.*?) \| `(linux-\w+)` \| (.*) \|$",
                          text, re.M)
        self.assertEqual(sorted(row[2] for row in rows), self.made())
        for uname, dpkg, archive, _ in rows:
            arch = ARCHITECTURES[archive[len("linux-"):]]
            with self.subTest(archive):
                self.assertEqual(uname, ", ".join(
                    re.sub(r"^(\S+)", r"`\1`", u) for u in arch.uname))
                self.assertEqual(dpkg.split(", ")[0], "`%s`" % arch.debian)

    def test_platforms_table(self):
        """The table of the archives' CPUs has a row for each Linux
        archive, which gives its Debian name, the sign of its char, its
        byte order, its pointers and whether it is a static PIE as the
        tests expect of its program."""
        rows = re.findall(r"^\| `(linux-\w+)` \| (\w+) \| .* \| (\w+) \| "
                          r"(\w+)-endian \| (\d+)-bit \| (yes|no) \|$",
                          documents()["docs/platforms.md"], re.M)
        self.assertEqual(sorted(row[0] for row in rows), self.made())
        for archive, debian, char, endian, bits, pie in rows:
            arch = ARCHITECTURES[archive[len("linux-"):]]
            with self.subTest(archive):
                self.assertEqual((debian, char, endian, int(bits), pie),
                                 (arch.debian, arch.char, arch.endian,
                                  arch.bits, "yes" if arch.pie else "no"))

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
