#!/usr/bin/env python3
"""Each package that docs/packages.md names is made, and each one made is
named there, once CI's stages of this machine have run.

    made_test.py BESIDE...

The table of the packages names each by its path, with VERSION for the
version, as debian/changelog gives it, and ARCH for each architecture of
the table of which file for which machine but x86-64's (its archive's, or
its .deb's, for a .deb); a package made beside the sources (../) is looked
for in the folders BESIDE, where CI made the .debs.  A row whose maker
names a Debian release, as "(Debian 13)", counts on that release alone.
The packages made are those of the folders of build/, and of BESIDE.
"""

import glob
import os
import re
import subprocess
import sys
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "helpers"))
from skips import exit_with  # noqa: E402

BESIDE = sys.argv[1:]


class Made(unittest.TestCase):
    def test_named_and_made(self):
        with open(os.path.join(ROOT, "docs", "packages.md"),
                  encoding="utf-8") as f:
            text = f.read()
        with open("/etc/os-release", encoding="utf-8") as f:
            release = re.search(r'^VERSION_ID="?(\d+)', f.read(), re.M)[1]
        version = subprocess.run(
            ["dpkg-parsechangelog", "-l", os.path.join(
                ROOT, "debian", "changelog"), "-SVersion"],
            capture_output=True, text=True, check=True).stdout.strip()
        machines = re.findall(r"^\| .*? \| .*? \| `linux-(\w+)` \| `?(\w+)`?",
                              text, re.M)
        archs = {"linux": [a for a, _ in machines if a != "x86_64"],
                 "deb": [d for _, d in machines if d not in ("none", "amd64")]}
        named = set()
        for path, maker in re.findall(r"^\| `((?:build/|\.\./)[^`]+)`.*? \| "
                                      r"`[^`]*`(.*?) \|", text, re.M):
            made_on = re.search(r"\(Debian (\d+)\)", maker)
            if made_on and made_on[1] != release:
                continue
            kind = "deb" if path.endswith(".deb") else "linux"
            for arch in archs[kind] if "ARCH" in path else [None]:
                name = path.replace("VERSION", version).replace(
                    "ARCH", arch or "")
                if name.startswith("../"):
                    name = next((os.path.join(b, name[3:]) for b in BESIDE
                                 if os.path.exists(os.path.join(
                                     ROOT, b, name[3:]))), name)
                named.add(name)
        made = {os.path.relpath(p, ROOT) for folder in [
            "build/*"] + BESIDE for p in glob.glob(os.path.join(
                glob.escape(ROOT), folder, "aparitii[-_]*")) if re.search(
                    r"\.(tar\.gz|zip|deb)$", p)}
        self.assertTrue(named)
        self.assertEqual(sorted(named - made), [], "named, and not made")
        self.assertEqual(sorted(made - named), [], "made, and not named")


if __name__ == "__main__":
    exit_with(unittest.main(argv=sys.argv[:1], verbosity=2,
                            exit=False).result)
