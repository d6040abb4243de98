#!/usr/bin/env python3
"""What a package holds, read with Python's own archive modules.

    package_test.py tgz PACKAGE --program FILE
    package_test.py zip PACKAGE --program FILE
    package_test.py deb PACKAGE --program FILE --version V [--lintian PATH]
    package_test.py source PACKAGE --tree DIR [--git PATH]

tgz: the static program for Linux: one top folder named as the package,
  with bin/aparitii, its manual page and README.txt.
zip: the Windows program: one top folder named as the package, with
  aparitii.exe and README.txt, whose lines end in CR LF.
deb: the Debian package: the program in /usr/bin, its manual page gzipped,
  the copyright file and the changelog, and a control file with its
  Depends; lintian, where it is given, finds no error and no warning.
source: the source package: one top folder named as the package, with
  exactly the files that git tracks in DIR (skipped where DIR is not a git
  work tree of its own).
In each binary package the program is FILE, byte for byte: the program
that the other tests ran.

It exits 0 when the checks pass, 1 when one fails, and 77 when all were
skipped; in CI (CI=true) a missing lintian is a failure.
"""

import argparse
import gzip
import io
import os
import re
import shutil
import subprocess
import sys
import tarfile
import unittest
import zipfile

ARGS = None
SKIPPED = 77


def top_folder():
    name = os.path.basename(ARGS.package)
    for end in (".tar.gz", ".zip"):
        if name.endswith(end):
            return name[:-len(end)]
    raise AssertionError("not a package name: " + name)


def program_bytes():
    with open(ARGS.program, "rb") as f:
        return f.read()


def ar_members(data):
    """The members of an ar archive, such as a .deb: {name: bytes}."""
    if not data.startswith(b"!<arch>\n"):
        raise AssertionError("not an ar archive")
    members, at = {}, 8
    while at < len(data):
        header = data[at:at + 60]
        name = header[:16].decode().strip().rstrip("/")
        size = int(header[48:58])
        members[name] = data[at + 60:at + 60 + size]
        at += 60 + size + size % 2
    return members


def tar_listing(archive):
    return {m.name.rstrip("/") + ("/" if m.isdir() else ""): m
            for m in archive.getmembers()}


class Package(unittest.TestCase):
    def assertHolds(self, names, expected):
        self.assertEqual(sorted(names), sorted(expected))

    def assertIsProgram(self, data):
        """`data` is the program that the tests ran, byte for byte."""
        if data != program_bytes():
            self.fail("not the program tested (%s): %d bytes, not %d"
                      % (ARGS.program, len(data), len(program_bytes())))


class Tgz(Package):
    def test_contents(self):
        top = top_folder()
        with tarfile.open(ARGS.package) as archive:
            listing = tar_listing(archive)
            self.assertHolds(listing, [top + "/" + name for name in (
                "bin/", "bin/aparitii", "share/", "share/man/",
                "share/man/man1/", "share/man/man1/aparitii.1",
                "README.txt")])
            program = listing[top + "/bin/aparitii"]
            self.assertEqual(program.mode, 0o755)
            self.assertIsProgram(archive.extractfile(program).read())
            text = archive.extractfile(top + "/README.txt").read()
        self.assertIn(b"bin/aparitii", text)


class Zip(Package):
    def test_contents(self):
        top = top_folder()
        with zipfile.ZipFile(ARGS.package) as archive:
            self.assertHolds(archive.namelist(),
                             [top + "/aparitii.exe", top + "/README.txt"])
            self.assertIsProgram(archive.read(top + "/aparitii.exe"))
            text = archive.read(top + "/README.txt")
        self.assertIn(b"aparitii.exe", text)
        self.assertEqual(text.count(b"\n"), text.count(b"\r\n"),
                         "README.txt has a line end that is not CR LF")
        self.assertTrue(text.endswith(b"\r\n"))


class Deb(Package):
    def setUp(self):
        with open(ARGS.package, "rb") as f:
            members = ar_members(f.read())
        self.assertEqual(list(members)[:1], ["debian-binary"])
        member = {name.split(".")[0]: data for name, data in members.items()}
        self.data = tarfile.open(fileobj=io.BytesIO(member["data"]))
        control = tarfile.open(fileobj=io.BytesIO(member["control"]))
        self.control = control.extractfile("./control").read().decode()

    def test_contents(self):
        listing = tar_listing(self.data)
        self.assertHolds([n for n in listing if not n.endswith("/")], [
            "./usr/bin/aparitii", "./usr/share/man/man1/aparitii.1.gz",
            "./usr/share/doc/aparitii/copyright",
            "./usr/share/doc/aparitii/changelog.gz"])
        self.assertIsProgram(
            self.data.extractfile("./usr/bin/aparitii").read())
        page = self.data.extractfile("./usr/share/man/man1/aparitii.1.gz")
        self.assertIn(b".Nm aparitii", gzip.decompress(page.read()))
        changelog = gzip.decompress(self.data.extractfile(
            "./usr/share/doc/aparitii/changelog.gz").read()).decode()
        self.assertTrue(changelog.startswith("aparitii (%s) " % ARGS.version),
                        "the changelog's first entry is not this version")

    def test_control(self):
        fields = dict(re.findall(r"^(\S+): (.*)$", self.control, re.M))
        self.assertEqual(fields.get("Package"), "aparitii")
        self.assertEqual(fields.get("Version"), ARGS.version)
        self.assertRegex(fields.get("Depends", ""), r"\blibc6 \(>= [0-9.]+\)",
                         "Depends not computed from the program")
        description = self.control.split("Description: ", 1)[1]
        self.assertGreater(description.count("\n "), 2,
                           "no extended description")

    def test_lintian(self):
        if not ARGS.lintian or not shutil.which(ARGS.lintian):
            why = "no lintian here"
            if os.environ.get("CI") == "true":
                self.fail(why + ", which CI needs")
            self.skipTest(why)
        done = subprocess.run([ARGS.lintian, "--fail-on", "error,warning",
                               "--display-info", ARGS.package],
                              capture_output=True, text=True)
        print(done.stdout, end="")
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)


class Source(Package):
    def test_contents(self):
        git = ARGS.git and shutil.which(ARGS.git)
        if not git or not os.path.exists(os.path.join(ARGS.tree, ".git")):
            self.skipTest("%s is not a git work tree here" % ARGS.tree)
        tracked = subprocess.run([git, "-C", ARGS.tree, "ls-files", "-z"],
                                 capture_output=True, check=True).stdout
        top = top_folder()
        with tarfile.open(ARGS.package) as archive:
            files = [name for name, member in tar_listing(archive).items()
                     if not member.isdir()]
        self.assertHolds(files, [top + "/" + name for name in
                                 tracked.decode().split("\0") if name])


def main():
    global ARGS
    parser = argparse.ArgumentParser(
        description=__doc__.splitlines()[0],
        formatter_class=argparse.RawDescriptionHelpFormatter, epilog=__doc__)
    parser.add_argument("kind", choices=("tgz", "zip", "deb", "source"))
    parser.add_argument("package")
    parser.add_argument("--program")
    parser.add_argument("--version")
    parser.add_argument("--lintian")
    parser.add_argument("--tree")
    parser.add_argument("--git")
    ARGS = parser.parse_args()
    if not os.path.isfile(ARGS.package):
        sys.exit("no package %s" % ARGS.package)
    case = {"tgz": Tgz, "zip": Zip, "deb": Deb, "source": Source}[ARGS.kind]
    suite = unittest.defaultTestLoader.loadTestsFromTestCase(case)
    result = unittest.TextTestRunner(verbosity=2).run(suite)
    if not result.wasSuccessful():
        sys.exit(1)
    if result.testsRun and len(result.skipped) == result.testsRun:
        sys.exit(SKIPPED)


if __name__ == "__main__":
    main()
