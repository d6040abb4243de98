#!/usr/bin/env python3
"""What `cmake --install` of a build gives a user, in a fresh prefix.

    install_test.py BUILD --cmake CMAKE --version VERSION [--build-config C]
                    [--mandoc PATH]

Under each umask, the folders that it makes are 755, programs 755 and
other files 644; the manual pages installed lint clean (with --mandoc),
groff and mandoc show each one's own date in its footer, and the project's
name and VERSION, and man shows the English one by default and with -L en, and the Romanian
one with -L ro or in a Romanian locale (which CI must have built); the
removal line of the README (or of docs/) leaves the prefix as it was.

Temporary files go under TMPDIR.  It exits 0 when the checks pass, 1 when
one fails, and 77 when all were skipped; in CI (CI=true) a missing tool is
a failure.
"""

import argparse
import os
import re
import shlex
import shutil
import stat
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "helpers"))
from skips import need, run, unavailable  # noqa: E402
from package_test import UMASKS, is_program  # noqa: E402
from pages import footers, lints, own  # noqa: E402
from documents import documents  # noqa: E402

ARGS = None


def locale_built(name):
    """Whether the locale that LANG=`name` asks for is built here."""
    done = subprocess.run(["locale", "-a"], capture_output=True, text=True)
    wanted = name.lower().replace("utf-8", "utf8")
    return name == "C.UTF-8" or wanted in done.stdout.lower().split()


class Install(unittest.TestCase):
    """cmake --install of the build (BUILD), as a user runs it."""

    def install(self, umask=None):
        """cmake --install into a fresh prefix, under `umask`: the prefix."""
        cmake = need(ARGS.cmake, "cmake")
        folder = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, folder)
        prefix = os.path.join(folder, "made", "prefix")
        done = subprocess.run(
            [cmake, "--install", ARGS.folder, "--prefix", prefix] +
            (["--config", ARGS.build_config] if ARGS.build_config else []),
            preexec_fn=None if umask is None else lambda: os.umask(umask),
            capture_output=True, text=True)
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
        return prefix

    def test_manual_pages(self):
        """The pages installed lint clean, groff and mandoc show each one's
        own date in its footer, and the project's name and version, and
        man shows the English one, and the Romanian one where Romanian is
        asked for."""
        prefix = self.install()
        pages = os.path.join(prefix, "share", "man")
        if not os.path.isdir(pages):
            self.skipTest("no manual page installed")
        man = need("man", "man")
        for page in ("man1/aparitii.1", "ro/man1/aparitii.1"):
            with self.subTest(page):
                path = os.path.join(pages, page)
                self.assertEqual(lints(ARGS.mandoc, path), (0, ""))
                date, system = own(path)
                self.assertEqual(system, "aparitii " + ARGS.version)
                for how, shown in footers(ARGS.mandoc, path).items():
                    self.assertEqual(shown, (system, date), how)
        env = dict(os.environ, MANPATH=pages, MANPAGER="cat", MANWIDTH="80")
        env.pop("LANGUAGE", None)
        english, romanian = ("DESCRIPTION", "țară"), ("DESCRIERE", "poziție")
        # (how it is asked for, man's options, the locale, words of the
        # page shown: a section's title and a word with diacritics)
        for how, args, lang, words in [
                ("by default", [], "C.UTF-8", english),
                ("with -L ro", ["-L", "ro"], "C.UTF-8", romanian),
                ("with -L en", ["-L", "en"], "C.UTF-8", english),
                ("in a Romanian locale", [], "ro_RO.UTF-8", romanian),
                ("with -L en in a Romanian locale", ["-L", "en"],
                 "ro_RO.UTF-8", english),
                ("with -L ro in a Romanian locale", ["-L", "ro"],
                 "ro_RO.UTF-8", romanian)]:
            with self.subTest(how):
                if not locale_built(lang):
                    unavailable("the locale %s is not built here, so man "
                                "takes the C locale's page (Debian: "
                                "locales-all)" % lang)
                done = subprocess.run(
                    [man] + args + ["aparitii"], capture_output=True,
                    env=dict(env, LANG=lang, LC_ALL=lang))
                self.assertEqual(done.returncode, 0, done.stderr)
                for word in words:
                    self.assertIn(word.encode(), done.stdout)

    def test_removal(self):
        """The documents' line that removes the copy installed under
        /usr/local, run on one installed into a prefix that holds the
        folders that Debian's base-files makes there, leaves the prefix as
        it was before the install."""
        lines = [line for text in documents().values()
                 for line in re.findall(r"^rm .*/usr/local/bin/aparitii.*$",
                                        text, re.M)]
        self.assertEqual(len(lines), 1, "the documents' removal line")
        folder = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, folder)
        prefix = os.path.join(folder, "local")
        for made in ("bin", "share/man"):
            os.makedirs(os.path.join(prefix, made))
        before = sorted(os.walk(prefix))
        cmake = need(ARGS.cmake, "cmake")
        done = subprocess.run(
            [cmake, "--install", ARGS.folder, "--prefix", prefix] +
            (["--config", ARGS.build_config] if ARGS.build_config else []),
            capture_output=True, text=True)
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
        if not os.path.isdir(os.path.join(prefix, "share", "man", "man1")):
            self.skipTest("no manual page installed")
        done = subprocess.run(
            lines[0].replace("/usr/local", shlex.quote(prefix)), shell=True,
            capture_output=True, text=True)
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
        self.assertEqual(sorted(os.walk(prefix)), before)

    def test_modes(self):
        """cmake --install into a fresh prefix, under each umask: the
        folders that it makes are 755, programs 755 and other files 644."""
        for umask in (0o022,) + UMASKS:
            with self.subTest(umask=oct(umask)):
                prefix = self.install(umask)
                found, programs = [], 0
                for top, folders, files in os.walk(os.path.dirname(prefix)):
                    found.append((top, 0o755))
                    for name in files:
                        path = os.path.join(top, name)
                        with open(path, "rb") as f:
                            program = is_program(f.read(4))
                        programs += program
                        found.append((path, 0o755 if program else 0o644))
                self.assertEqual(programs, 1, "installed %d programs"
                                 % programs)
                for path, want in found:
                    self.assertEqual(
                        (path, oct(stat.S_IMODE(os.stat(path).st_mode))),
                        (path, oct(want)))


def main():
    global ARGS
    parser = argparse.ArgumentParser(
        description=__doc__.splitlines()[0],
        formatter_class=argparse.RawDescriptionHelpFormatter, epilog=__doc__)
    parser.add_argument("folder")
    for option in ("cmake", "mandoc", "build-config", "version"):
        parser.add_argument("--" + option)
    ARGS = parser.parse_args()
    if not os.path.isdir(ARGS.folder):
        sys.exit("no folder %s" % ARGS.folder)
    run(Install)


if __name__ == "__main__":
    main()
