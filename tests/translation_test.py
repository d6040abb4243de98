#!/usr/bin/env python3
"""Each PO file of po/ is a translation: no entry of prose keeps its
English, the program's texts stay as the program writes them, and Romanian
takes its s and t with a comma below, never with a cedilla.  gettext's
msggrep and msgexec hand over the entries.

    translation_test.py
"""

import glob
import os
import re
import subprocess
import sys
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "helpers"))
from documents import program_texts  # noqa: E402
from skips import exit_with, need  # noqa: E402


def messages(path, *select):
    """[(msgid, msgstr)] of the entries of a PO file but its header; with
    `select`, of those that msggrep selects with those options."""
    with open(path, "rb") as f:
        po = f.read()
    if select:
        po = tool(["msggrep"] + list(select), po)
    fields = tool(["msgexec", "-i", "-", "sh", "-c",
                   r'printf "%s\0" "$MSGEXEC_MSGID"; cat; printf "\0"'],
                  po).decode("utf-8").split("\0")
    return [(i, s) for i, s in zip(fields[0::2], fields[1::2]) if i]


def tool(command, given):
    done = subprocess.run([need(command[0], command[0] + " (Debian: "
                                "gettext)")] + command[1:], input=given,
                          capture_output=True)
    if done.returncode != 0:
        raise AssertionError("%s: %s" % (command[0], done.stderr.decode()))
    return done.stdout


class Translated(unittest.TestCase):
    def test_po_files(self):
        texts = program_texts()
        for path in glob.glob(os.path.join(glob.escape(ROOT), "po", "*.po")):
            with self.subTest(os.path.basename(path)):
                with open(path, encoding="utf-8") as f:
                    whole = f.read()
                self.assertEqual([c for c in "şţŞŢ" if c in whole], [],
                                 "a cedilla, where Romanian takes a comma")
                # An entry may keep its English where it is the page's
                # title or footer, macros only, or a literal display: the
                # examples' screens, the texts' commands, the pages' code,
                # which po4a keeps with their line ends.
                kept = {msgid for msgid, _ in messages(
                    path, "-X", "-e", "^type: Dt$", "-e", "^type: Os$", "-e",
                    "^type: Fenced code block")}
                for msgid, msgstr in messages(path):
                    if msgstr == msgid and not (
                            msgid in kept or "\n" in msgid or re.fullmatch(
                                r"(\s*E<\.[^<>]*>)+\s*", msgid)):
                        self.fail("kept in English: %r" % msgid[:70])
                    for text in texts:
                        self.assertEqual(msgid.count(text),
                                         msgstr.count(text),
                                         "the program's %r in %r"
                                         % (text, msgid[:50]))


if __name__ == "__main__":
    exit_with(unittest.main(verbosity=2, exit=False).result)
