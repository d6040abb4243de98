"""The manual pages as mandoc and groff show them: what mandoc's lint says
of a page, and the page's footer, its date and its system, as groff (by
man -l, as man shows an installed page) and mandoc set it.

    python3 pages.py --mandoc MANDOC --footer FOOTER PAGE...
        Each page lints clean, and both show the page's own date and
        FOOTER in its footer, which the page gives: the project's name,
        and in an installed page its version.  The pages' dates, each in
        its language, name the same day.  Exits 1 where one does
        not, 77 where a tool is missing (in CI, CI=true, 1).

The test files share it:

    sys.path.insert(0, os.path.join(os.path.dirname(
        os.path.abspath(__file__)), "helpers"))
    from pages import footers, lints, own
"""

import argparse
import datetime
import gzip
import os
import re
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from skips import need, run  # noqa: E402

# A Romanian date, as the Romanian page gives it: mandoc reads dates in
# English only, so it shows this one as it stands, which is what the page
# wants, and says that in a warning, which is no fault of the page.
MONTHS = ("ianuarie", "februarie", "martie", "aprilie", "mai", "iunie",
          "iulie", "august", "septembrie", "octombrie", "noiembrie",
          "decembrie")
ROMANIAN_DATE = r"[1-9][0-9]? (%s) [0-9]{4}" % "|".join(MONTHS)
VERBATIM = re.compile(r"^mandoc: [^\n]*: WARNING: cannot parse date, using "
                      r"it verbatim: Dd %s\n" % ROMANIAN_DATE, re.M)
WARNING = 2  # mandoc's exit status where its worst message is a warning


def text(page):
    """The page's source, gzipped or not."""
    with open(page, "rb") as f:
        data = f.read()
    if data[:2] == b"\x1f\x8b":
        data = gzip.decompress(data)
    return data.decode("utf-8")


def own(page):
    """(date, system) that the page gives itself: the words of its .Dd and
    of its .Os lines."""
    found = {}
    for line in text(page).split("\n"):
        words = line.split(None, 1)
        if words and words[0] in (".Dd", ".Os") and words[0] not in found:
            found[words[0]] = words[1].strip() if len(words) > 1 else ""
    return found.get(".Dd"), found.get(".Os")


def lints(mandoc, page):
    """What mandoc's lint says of the manual page at `page`, gzipped or
    not: (its exit status, its words), which are (0, "") for a clean page.
    The warning that a Romanian date is shown as it stands is left out."""
    done = subprocess.run([need(mandoc, "mandoc"), "-Tlint", "-W", "warning",
                           page], capture_output=True, text=True)
    words = done.stdout + done.stderr
    status = done.returncode
    if VERBATIM.search(words):
        words = VERBATIM.sub("", words)
        if not words and status == WARNING:
            status = 0
    return status, words


def footer(shown):
    """The fields of the last line of a page as shown: (left, centre)."""
    lines = [line for line in shown.split("\n") if line.strip()]
    fields = re.split(r" {2,}", lines[-1].strip()) if lines else []
    return tuple(fields[:2])


def footers(mandoc, page):
    """{how it is shown: (left, centre) of the footer} of the page, gzipped
    or not, as man -l shows it with groff, and as mandoc does."""
    env = dict(os.environ, MANPAGER="cat", MANWIDTH="80", LANG="C.UTF-8",
               LC_ALL="C.UTF-8")
    shown = {}
    for how, command in [
            ("groff (man -l)", [need("man", "man (Debian: man-db)"), "-l",
                                page]),
            ("mandoc", [need(mandoc, "mandoc"), "-Tutf8", page])]:
        done = subprocess.run(command, capture_output=True, text=True,
                              env=env)
        # In a UTF-8 locale, groff finds every letter of the page.
        if done.returncode != 0 or done.stderr:
            raise AssertionError("%s: %s" % (" ".join(command), done.stderr))
        shown[how] = footer(done.stdout)
    return shown


def day(date):
    """The day that a page's date names, in Romanian (20 decembrie 2026) or
    in English (December 20, 2026)."""
    romanian = re.fullmatch(r"([0-9]+) (\w+) ([0-9]{4})", date)
    if romanian and romanian.group(2) in MONTHS:
        return datetime.date(int(romanian.group(3)),
                             MONTHS.index(romanian.group(2)) + 1,
                             int(romanian.group(1)))
    return datetime.datetime.strptime(date, "%B %d, %Y").date()


class Pages(unittest.TestCase):
    """The pages given (ARGS.pages)."""

    def test_lint(self):
        for page in ARGS.pages:
            with self.subTest(page):
                self.assertEqual(lints(ARGS.mandoc, page), (0, ""))

    def test_footers(self):
        """groff and mandoc show the page's own date, and its system,
        which is FOOTER, in its footer."""
        for page in ARGS.pages:
            date, system = own(page)
            with self.subTest(page):
                self.assertEqual(system, ARGS.footer)
                for how, shown in footers(ARGS.mandoc, page).items():
                    self.assertEqual(shown, (system, date), how)

    def test_same_day(self):
        """The pages, a translation of the other, are of the same day."""
        days = {page: day(own(page)[0]) for page in ARGS.pages}
        self.assertEqual(len(set(days.values())), 1, days)


ARGS = None


def main():
    global ARGS
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--mandoc", required=True)
    parser.add_argument("--footer", required=True)
    parser.add_argument("pages", nargs="+")
    ARGS = parser.parse_args()
    run(Pages)


if __name__ == "__main__":
    main()
