#!/usr/bin/env python3
"""The exercises' solutions build and answer as their pages show, in each
language.

    exercises_test.py [unittest args]

A solution is a block of C++ whose first line names its file (// exN.cpp).
A run is a line of a console block that starts with "$ ": a build (g++
...), which runs as written in a folder that holds the solutions' files;
then ./exN, which runs in a pseudo-terminal, as aparitii_test.py's
sessions do, with what follows each prompt on its line typed there; or a
command that the program reads from, which runs in the shell, and whose
output, standard error among it, is the screen.  The screen is the lines
up to the next run; a final "$" is the shell's next prompt, and "..." in
a line stands for any text, alone on the last line for any more lines.
Every solution is run.  It exits 0 when the checks pass and 1 when one
fails.
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
sys.path.insert(0, os.path.join(HERE, "helpers"))
import aparitii_test  # noqa: E402
from skips import exit_with  # noqa: E402

PAGES = ("docs/exercises.md", "docs/ro/exercitii.md")
PROMPTS = (b"Sirul de caractere: ", b"Caracterul cautat: ")


def matches(expected, screen):
    """Whether `screen` is the lines of `expected`, where "..." stands for
    any text, and alone in the last line for any further lines."""
    pattern = "\n".join(".*" if line == "..." and last else ".*".join(
        map(re.escape, line.split("..."))) for line, last in zip(
            expected, [False] * (len(expected) - 1) + [True]))
    return re.fullmatch(pattern, screen, re.S) is not None


class Exercises(aparitii_test.Terminal):
    def check(self, page):
        with open(os.path.join(ROOT, page), encoding="utf-8") as f:
            text = f.read()
        solutions = dict(re.findall(r"^```cpp\n// (ex\d+\.cpp)\n(.*?)^```$",
                                    text, re.M | re.S))
        self.assertTrue(solutions, page + " holds no solution")
        folder = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, folder)
        for name, code in solutions.items():
            with open(os.path.join(folder, name), "w", encoding="utf-8") as f:
                f.write("// %s\n%s" % (name, code))
        ran = set()
        for block in re.findall(r"^```console\n(.*?)^```$", text, re.M | re.S):
            runs = re.split(r"^\$ ", block[:-1], flags=re.M)[1:]
            for run in runs:
                command, _, screen = run.partition("\n")
                screen = screen[:-1] if screen.endswith("$") else screen
                with self.subTest(page, command=command):
                    started = command
                    if command.startswith("g++"):
                        build, _, started = command.partition(" && ")
                        done = subprocess.run(build, shell=True, cwd=folder,
                                              capture_output=True, text=True)
                        self.assertEqual(done.returncode, 0, done.stderr)
                        if not started:
                            continue
                    program = re.search(r"\./(ex\d+)", command)[1]
                    ran.add(program + ".cpp")
                    if started.startswith("./"):
                        aparitii_test.COMMAND = [os.path.join(folder, program)]
                        lines = screen.encode().split(b"\n")
                        steps = [(p, line[len(p):] + b"\r") for p, line in
                                 zip(PROMPTS, lines) if line.startswith(p)]
                        self.assertEqual(self.converse(*steps), screen.encode(
                            ).replace(b"\n", b"\r\n"))
                    else:
                        done = subprocess.run(started, shell=True, cwd=folder,
                                              stdout=subprocess.PIPE,
                                              stderr=subprocess.STDOUT)
                        shown = done.stdout.decode(errors="replace")
                        self.assertTrue(matches(screen.split("\n"), shown),
                                        shown)
        self.assertEqual(sorted(set(solutions) - ran), [],
                         "solutions that no run of %s tries" % page)

    def test_pages(self):
        for page in PAGES:
            with self.subTest(page):
                self.check(page)


if __name__ == "__main__":
    aparitii_test.TIMEOUT = 20
    exit_with(unittest.main(verbosity=2, exit=False).result)
