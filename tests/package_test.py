#!/usr/bin/env python3
"""What a package promises, read from the package as a user receives it.

    package_test.py tgz FOLDER --version V --source DIR --arch A
                              --program FILE [--emulator E]
    package_test.py zip FOLDER --version V --source DIR --arch A
                              --program FILE [--crt SUFFIX]
    package_test.py steps FOLDER --version V --arch A --emulator WINE
                              [--crt SUFFIX]
    package_test.py deb FOLDER --arch DEBIAN_ARCH
    package_test.py source FOLDER --version V --source DIR [--git PATH]
    package_test.py relink FOLDER --version V --arch A --sources DIR
                              --cxx CXX [--emulator E]

FOLDER is where the package lies, beside its NAME.sha256; its name is made
here from the version V and the architecture A (or Debian's, for a .deb);
DIR is the top of the sources (by default the one that holds this file),
whose debian/changelog gives the version's time (and V, by default), and
--emulator runs an archive's program.

Every package: its SHA-256 file passes `sha256sum -c`; every member records
the version's time, that of the first entry of debian/changelog, as
dpkg-parsechangelog reads it, or SOURCE_DATE_EPOCH where it is set (a zip,
its DOS time, to its two seconds), and is owned by 0:0 (a zip's records no
owner, as it has no field that names one); every folder is a member, the
top one included; folders and programs are 755 and other files 644; and
made again (with --cpack and --config, the CPack configuration that made
it) under the umasks 000, 002 and 077, from files staged on a tmpfs, which
lists them in another order, and by another user, it is the same bytes
(the .debs: reprotest).  A tmpfs is mounted in a mount namespace of its own
(and a user namespace where this is not root), and the other user is a uid
of a user namespace, or, for root in a chroot, where none can be made, of
setpriv; where neither can be, that case is skipped.
tgz: the Linux archive: one top folder named as the package, with
  bin/aparitii, which needs no shared library and is of its architecture,
  its manual page in English and in Romanian, which lint clean, and
  README.txt and CITESTE.txt, the same in Romanian, which name the version
  and the architecture and whose commands hold: those for the folder run
  as written, and the removal takes away what the install puts under
  /usr/local.
zip: the Windows archive: one top folder named as the package, with
  aparitii.exe, a console program, the manual page in HTML in English and
  in Romanian, and README.txt and CITESTE.txt, which name them, with CR LF
  line ends, the Romanian one with a byte-order mark.
steps: the zip's texts, followed under wine (in its WINEPREFIX): each line
  that they give a user to type, run by wine's cmd in the folder that
  Explorer's "Extract All" makes, starts the program, which answers.
deb: the Debian package: the program in /usr/bin, hardened and linked
  with Debian's libraries, its manual page gzipped, in English and in
  Romanian, which lint clean, the copyright file, which is LICENCE, and the
  changelog, which is debian/changelog; a control file with this version
  and architecture; lintian, where it is given, finds no error and no
  warning.  The armhf .deb's preinst refuses a CPU older than ARMv7, as
  the /proc/cpuinfo of the machines of tests/cpuinfo/ say it, and names the
  archive to take instead; another .deb has no preinst.
source: the source package: one top folder named as the package, with the
  files that git tracks in DIR (that check skipped where DIR is not a git
  work tree of its own); unpacked, with two builds configured in it, it
  makes itself again, the same files, and built in its top folder, none.
relink: the relinking of the Linux archive in FOLDER, with the source
  package in DIR (Relink), by the compiler CXX.
A static package's notices (tgz, zip): its libraries.txt and SPDX
  document name the libraries of the link map (--link-map) as dpkg has
  them, and the program's terms, LICENCE, as the package holds it; the
  licence expressions are checked by helpers/licences.py under
  --spdx-python, with SPDX's deprecated identifiers (--deprecated).
In each archive the program is FILE, byte for byte: the program that the
other tests ran.  Programs are read by artifact_test.py, with --readelf
and --objdump; pages are linted with --mandoc.

Temporary files go under TMPDIR (lintian's into /tmp where the path of
TMPDIR is not all ASCII, which lintian cannot take).  It exits 0 when the
checks pass, 1 when one fails, and 77 when all were skipped; in CI
(CI=true) a missing tool is a failure.
"""

import argparse
import calendar
import functools
import gzip
import hashlib
import io
import json
import os
import re
import shlex
import shutil
import stat
import struct
import subprocess
import sys
import tarfile
import tempfile
import time
import unittest
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
sys.path.insert(0, os.path.join(HERE, "helpers"))
from skips import SKIPPED, need, run, unavailable  # noqa: E402
from pages import footers, lints, own  # noqa: E402
from architectures import ARCHITECTURES  # noqa: E402

ARGS = None
UMASKS = (0o000, 0o002, 0o077)
MAN = "/usr/local/share/man"
# How test_same_bytes makes each package again: (umask, with its files
# staged on a tmpfs, by a user of this uid in a user namespace, or 0).
OTHER_USER = 1000 if os.getuid() != 1000 else 1001
AGAIN = tuple((umask, False, 0) for umask in UMASKS) + (
    (0o022, True, 0), (0o022, False, OTHER_USER), (0o077, True, OTHER_USER))
# Run by sh -c: makes FOLDER (on a tmpfs where TMPFS is set), runs the
# command that follows, under the umask UMASK, with -B FOLDER/made and
# temporary files in a folder that any user can write to, then
# lists what it staged into FOLDER/listed and copies the package NAME to
# FOLDER/package.
MADE_AGAIN = r"""
set -e
folder=$1 name=$2
shift 2
if [ -n "$TMPFS" ]; then mount -t tmpfs -o mode=0777 aparitii "$folder"; fi
mkdir -m 0777 "$folder/made" "$folder/tmp"
(umask "$UMASK" && TMPDIR=$folder/tmp && export TMPDIR && exec "$@" -B "$folder/made")
cd "$folder/made/_CPack_Packages"
find . -mindepth 1 -printf '%P\n' >"$OUT/listed"
cp "$folder/made/$name" "$OUT/package"
"""
# The texts of an archive, in English and in Romanian.
TEXTS = ("README.txt", "CITESTE.txt")
# What /proc/cpuinfo says on machines (tests/cpuinfo/, or nothing), each
# with the ARM architecture that its kernel names the CPU's (None: no ARM
# CPU is named): the ARMv6 of a Pi Zero W, and of a Pi 1 under Linux 3.2,
# whose "CPU architecture" says 7, and of a kernel that gives no "CPU
# architecture"; the ARMv7 of a 32-bit kernel on a Pi 3 B+ and on a Pi 4
# B; the 64-bit kernel of a Pi 4 B, which a 32-bit system may run; and an
# x86-64.
CPUINFO = (("raspberry-pi-zero-w", 6), ("raspberry-pi-1-b-linux-3.2", 6),
           ("armv6-model-name-only", 6),
           ("raspberry-pi-3-b-plus-32-bit", 7),
           ("raspberry-pi-4-b-32-bit", 7),
           ("raspberry-pi-4-b-64-bit-kernel", 8), ("x86-64", None),
           (os.devnull, None))
# The oldest ARM architecture of the CPUs that a Debian architecture's
# programs run on, as Debian builds its ports: armhf's are ARMv7 code
# (with VFPv3-D16), which an ARMv6 (a Pi Zero or Pi 1) cannot run; and the
# archive that such a CPU takes instead.
DEBIAN_ARM_OLDEST = {"armhf": (7, "linux-armv5te")}
# Run by sh -c: mounts the file $1 on /proc/cpuinfo, in the mount
# namespace of its own that it runs in, and runs the command that follows.
ON_CPUINFO = 'mount --bind "$1" /proc/cpuinfo && shift && exec "$@"'
# The dialogue that each program is tried with: what is typed, and the
# whole answer.
with open(os.path.join(HERE, "dialogue", "typed"), "rb") as f:
    TYPED = f.read()
with open(os.path.join(HERE, "dialogue", "answer"), "rb") as f:
    ANSWER = f.read()


@functools.lru_cache(maxsize=None)
def namespace(tmpfs):
    """The command that runs what follows it where it can mount a tmpfs
    of its own that no other process sees: in a mount namespace of its
    own, and in a user namespace too where this is not root."""
    unshare = shutil.which("unshare")
    if not tmpfs:
        return []
    if not unshare:
        unavailable("no unshare here (util-linux), which mounts a tmpfs")
    command = [unshare, "--mount", "--propagation", "private"]
    if os.geteuid() != 0:
        command[1:1] = ["--user", "--map-root-user"]
    done = subprocess.run(command + ["true"], capture_output=True, text=True)
    if done.returncode != 0 and not shared_mounts():
        # In a chroot, whose root is no mount point, the propagation of
        # the root cannot be set; where no mount is shared with another
        # namespace, as in a chroot of a private mount namespace, what is
        # mounted in the new one is seen nowhere else all the same.
        command[-1] = "unchanged"
        done = subprocess.run(command + ["true"], capture_output=True,
                              text=True)
    if done.returncode != 0:
        unavailable("%s cannot run here: %s" % (" ".join(command),
                                                done.stderr.strip()))
    return command


def shared_mounts():
    """Whether a mount of this mount namespace is shared with another,
    so that what is mounted under it there is seen there too."""
    try:
        with open("/proc/self/mountinfo") as f:
            return any(word.startswith(("shared:", "master:"))
                       for line in f
                       for word in line.split(" - ")[0].split()[6:])
    except OSError:
        return True


@functools.lru_cache(maxsize=None)
def as_user(uid):
    """The command that runs what follows it as `uid`, or nothing where
    uid is 0: in a user namespace; or, where none can be made (in a
    chroot) and this is root, by setpriv, where that user can read the
    build, with the one file of the build that cpack writes, the install's
    manifest, made writable for it."""
    if not uid:
        return []
    tried = []
    for command in (["unshare", "--user", "--map-user=%d" % uid,
                     "--map-group=%d" % uid],
                    ["setpriv", "--reuid=%d" % uid, "--regid=%d" % uid,
                     "--clear-groups"]):
        if command[0] == "setpriv" and os.geteuid() != 0:
            continue
        if not shutil.which(command[0]):
            tried.append("no %s here (util-linux)" % command[0])
            continue
        done = subprocess.run(
            command + ["sh", "-c", 'test "$(id -u)" = %d && test -r "$0"'
                       % uid, ARGS.config], capture_output=True, text=True)
        if done.returncode == 0:
            if command[0] == "setpriv":
                manifest = os.path.join(os.path.dirname(ARGS.config),
                                        "install_manifest.txt")
                if os.path.exists(manifest):
                    os.chmod(manifest, 0o666)
            return command
        tried.append("%s cannot run here or read %s: %s" % (
            " ".join(command), ARGS.config, done.stderr.strip()))
    unavailable("; ".join(tried))


def made_again(cpack, name, umask, tmpfs, user):
    """The package `name` made again by cpack with the configuration that
    made it, under `umask`, on a tmpfs or not, as `user` (a uid) or this
    user: {"package": its bytes, "listed": what cpack staged, as the file
    system listed it}."""
    out = tempfile.mkdtemp()
    try:
        os.chmod(out, 0o777)
        command = (namespace(tmpfs) +
                   ["sh", "-c", MADE_AGAIN, "sh", os.path.join(out, "fs"),
                    name] + as_user(user) +
                   [cpack, "--config", ARGS.config] +
                   (["-C", ARGS.build_config] if ARGS.build_config else []))
        os.mkdir(os.path.join(out, "fs"), 0o777)
        # git, which lists the sources, takes a work tree of another
        # user's only where it is told to.
        done = subprocess.run(
            command, capture_output=True, text=True,
            env=dict(os.environ, OUT=out, UMASK="%03o" % umask,
                     TMPFS="1" if tmpfs else "", GIT_CONFIG_COUNT="1",
                     GIT_CONFIG_KEY_0="safe.directory",
                     GIT_CONFIG_VALUE_0="*"))
        if done.returncode != 0:
            raise AssertionError("%s: %s" % (" ".join(command),
                                             done.stdout + done.stderr))
        made = {}
        for what in ("package", "listed"):
            with open(os.path.join(out, what), "rb") as f:
                made[what] = f.read()
        return made
    finally:
        shutil.rmtree(out)


@functools.lru_cache(maxsize=None)
def epoch():
    """The time that every member records: SOURCE_DATE_EPOCH where the
    packager sets it, else that of the first entry of debian/changelog,
    this version's."""
    if "SOURCE_DATE_EPOCH" in os.environ:
        return int(os.environ["SOURCE_DATE_EPOCH"])
    changelog = os.path.join(ARGS.source, "debian", "changelog")
    parse = need("dpkg-parsechangelog", "dpkg-parsechangelog (Debian: "
                 "dpkg-dev)")
    version, timestamp = (subprocess.run(
        [parse, "-l", changelog, "-S" + field], capture_output=True,
        text=True, check=True).stdout.strip() for field in ("Version",
                                                            "Timestamp"))
    if version != ARGS.version:
        raise AssertionError("the first entry of %s is not that of %s"
                             % (changelog, ARGS.version))
    return int(timestamp)


def ar_members(data):
    """The members of an ar archive, such as a .deb, in their order:
    [(name, mtime, mode, bytes, (uid, gid))]."""
    if not data.startswith(b"!<arch>\n"):
        raise AssertionError("not an ar archive")
    members, at = [], 8
    while at < len(data):
        header = data[at:at + 60]
        size = int(header[48:58])
        members.append((header[:16].decode().strip().rstrip("/"),
                        int(header[16:28]), int(header[40:48], 8),
                        data[at + 60:at + 60 + size],
                        (int(header[28:34]), int(header[34:40]))))
        at += 60 + size + size % 2
    return members


def tar_entries(data):
    """The members of a tar archive: {name, with / after a folder: (mtime,
    mode, bytes or None, (uid, gid))}."""
    entries = {}
    with tarfile.open(fileobj=io.BytesIO(data)) as archive:
        for m in archive.getmembers():
            name = m.name.rstrip("/") + ("/" if m.isdir() else "")
            content = archive.extractfile(m).read() if m.isfile() else None
            kind = (stat.S_IFDIR if m.isdir() else stat.S_IFLNK if m.issym()
                    else stat.S_IFREG if m.isfile() else 0)
            entries[name] = (m.mtime, kind | m.mode, content, (m.uid, m.gid))
    return entries


def zip_entries(data):
    """The members of a zip: {name: (mtime, mode, bytes or None, owner)},
    the time from its DOS time, read as UTC (a zip records no time zone),
    the owner None where no extra field records one, else the kinds of
    the fields that record a uid and a gid (0x7875, 0x5855, 0x000d)."""
    entries = {}
    with zipfile.ZipFile(io.BytesIO(data)) as archive:
        for info in archive.infolist():
            owner = extra_kinds(info.extra) & {0x7875, 0x5855, 0x000d} or None
            mtime = calendar.timegm(info.date_time + (0, 0, 0))
            content = None if info.is_dir() else archive.read(info)
            entries[info.filename] = (mtime, info.external_attr >> 16,
                                      content, owner)
    return entries


def extra_kinds(extra):
    """The kinds of a zip entry's extra fields."""
    kinds = set()
    while len(extra) >= 4:
        kind, size = struct.unpack("<HH", extra[:4])
        kinds.add(kind)
        extra = extra[4 + size:]
    return kinds


@functools.lru_cache(maxsize=None)
def git_modes():
    """{name: mode} of the files that git tracks in the tree (--tree), or
    None where it is not a git work tree here; read once."""
    git = ARGS.git and shutil.which(ARGS.git)
    if not git or not os.path.exists(os.path.join(ARGS.source, ".git")):
        return None
    command = [git, "-C", ARGS.source, "ls-files", "-s", "-z"]
    done = subprocess.run(command, capture_output=True)
    if done.returncode != 0:
        raise AssertionError("%s failed (%d): %s" % (
            " ".join(command), done.returncode,
            done.stderr.decode(errors="replace").strip()))
    listed = done.stdout
    return {line.split(b"\t", 1)[1].decode(): line.split()[0].decode()
            for line in listed.split(b"\0") if line}


def badly_laid_out(text):
    """The lines of a text's paragraphs of prose that are longer than 76
    characters, or that the next line's first word would have fitted on,
    one blank after the last; a paragraph with an indented line (commands,
    a path) is shown as it stands."""
    faults = []
    for paragraph in text.split("\n\n"):
        lines = paragraph.strip("\n").split("\n")
        if any(line.startswith(" ") for line in lines):
            continue
        for line, after in zip(lines, lines[1:] + [None]):
            if len(line) > 76:
                faults.append("%d characters: %s" % (len(line), line))
            elif after and len(line) + 1 + len(after.split()[0]) <= 76:
                faults.append("%r would have fitted on: %s"
                              % (after.split()[0], line))
    return faults


def is_program(content):
    return content[:4] == b"\x7fELF" or content[:2] == b"MZ"


def named(pattern):
    """A package's name, made from the version, the architecture and the
    suffix of the C runtime (--crt) that it is for."""
    return pattern.format(version=ARGS.version, arch=ARGS.arch, crt=ARGS.crt)


def names_word(text, word):
    """Whether `text` names `word`, whole, not as a part of a longer name
    or number."""
    return re.search(r"(?<![\w.-])%s(?![\w-]|\.\w)" % re.escape(word), text)


class Package(unittest.TestCase):
    """What every package promises.  A subclass gives the pattern of its
    name (NAME, for named()) and its manual pages (PAGES, under its top
    folder).  A package whose name ends as one of READERS is one archive of
    that kind, whose entries lie in one top folder named as the package;
    another reads its own members."""

    NAME = None
    PAGES = ()
    OWNER = (0, 0)
    SECONDS = 1
    READERS = {".tar.gz": tar_entries, ".zip": zip_entries}

    def name(self):
        return named(self.NAME)

    def kind(self):
        return next((end for end in self.READERS if self.name().endswith(end)),
                    None)

    @property
    def top(self):
        kind = self.kind()
        return kind and self.name()[:-len(kind)]

    def member(self, name):
        """The name of the entry `name`, under the top folder, if any."""
        return self.top + "/" + name if self.top else name

    def read(self):
        with open(self.path, "rb") as f:
            return f.read()

    def members(self, data):
        """{archive: entries} of the package's own archives."""
        return {"package": self.READERS[self.kind()](data)}

    def setUp(self):
        self.path = os.path.join(ARGS.folder, self.name())
        if not os.path.isfile(self.path):
            self.fail("no %s in %s, which holds %s" % (
                self.name(), ARGS.folder, sorted(os.listdir(ARGS.folder))))
        self.data = self.read()
        self.archives = self.members(self.data)

    def entries(self):
        return {name: entry for entries in self.archives.values()
                for name, entry in entries.items()}

    def extract(self, name):
        """A member's bytes, written into a fresh temporary folder."""
        folder = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, folder)
        path = os.path.join(folder, os.path.basename(name))
        with open(path, "wb") as f:
            f.write(self.entries()[name][2])
        return path

    def assertNamesItself(self, title):
        """A text's `title` names the version and the architecture of the
        package."""
        for word in (ARGS.version, ARGS.arch):
            self.assertTrue(names_word(title, word), "%r does not name %s"
                            % (title, word))

    def assertIsProgram(self, name):
        """The member `name` is the program that the tests ran."""
        with open(ARGS.program, "rb") as f:
            tested = f.read()
        content = self.entries()[name][2]
        if content != tested:
            self.fail("%s is not the program tested (%s): %d bytes, not %d"
                      % (name, ARGS.program, len(content), len(tested)))

    def assertPromises(self, kind, name, *promises):
        """artifact_test.py finds that the member `name` keeps `promises`."""
        done = subprocess.run(
            [sys.executable, os.path.join(HERE, "artifact_test.py"), kind,
             self.extract(name), "--readelf", ARGS.readelf or "",
             "--objdump", ARGS.objdump or ""] + list(promises),
            capture_output=True, text=True)
        if done.returncode == SKIPPED:
            self.skipTest(done.stderr.strip().splitlines()[-1])
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)

    def test_manual_pages(self):
        """mandoc finds nothing to say of each manual page, gzipped or not,
        as the package holds it, and groff (man -l) and mandoc show its own
        date in its footer, and the project's name and version."""
        if not self.PAGES:
            self.skipTest("no manual page in this package")
        for page in self.PAGES:
            with self.subTest(page):
                path = self.extract(self.member(page))
                self.assertEqual(lints(ARGS.mandoc, path), (0, ""))
                date, system = own(path)
                self.assertEqual(system, "aparitii " + ARGS.version)
                for how, shown in footers(ARGS.mandoc, path).items():
                    self.assertEqual(shown, (system, date), how)

    def test_checksum(self):
        """Beside the package, its SHA-256 sum, which sha256sum -c takes."""
        sums = self.path + ".sha256"
        self.assertTrue(os.path.isfile(sums), "no %s" % sums)
        with open(sums) as f:
            line = f.read()
        digest = hashlib.sha256(self.data).hexdigest()
        self.assertEqual(line, "%s  %s\n" % (digest, self.name()))
        if shutil.which("sha256sum"):
            done = subprocess.run(["sha256sum", "-c", self.name() + ".sha256"],
                                  cwd=ARGS.folder, capture_output=True,
                                  text=True)
            self.assertEqual(done.returncode, 0, done.stdout + done.stderr)

    def test_times(self):
        """Every member records the version's time (a zip's DOS time, to
        its two seconds)."""
        for archive, entries in self.archives.items():
            for name, (mtime, _, _, _) in entries.items():
                with self.subTest(archive, member=name):
                    self.assertLess(abs(mtime - epoch()), self.SECONDS,
                                    "%s, not %s" % (time.asctime(time.gmtime(
                                        mtime)), time.asctime(time.gmtime(
                                            epoch()))))

    def test_folders(self):
        """Every folder is a member, so that its time and mode are set."""
        for archive, entries in self.archives.items():
            wanted = set()
            for name in entries:
                parts = name.rstrip("/").split("/")[:-1]
                wanted.update("/".join(parts[:i]) + "/"
                              for i in range(1, len(parts) + 1))
            wanted.discard("./")
            with self.subTest(archive):
                self.assertEqual(sorted(wanted - set(entries)), [])
                if self.top and archive == "package":
                    self.assertEqual({n.split("/")[0] + "/" for n in entries},
                                     {self.top + "/"})
                    self.assertIn(self.top + "/", entries)

    def modes(self, name, content):
        """The modes that a file of the package may have."""
        return [0o755 if is_program(content) else 0o644]

    def test_modes(self):
        """Folders and programs 755, other files 644."""
        for archive, entries in self.archives.items():
            for name, (_, mode, content, _) in entries.items():
                with self.subTest(archive, member=name):
                    if name.endswith("/"):
                        want = [stat.S_IFDIR | 0o755]
                    elif stat.S_ISLNK(mode):
                        want = [stat.S_IFLNK | 0o777]
                    else:
                        want = [stat.S_IFREG | m
                                for m in self.modes(name, content)]
                    self.assertIn(oct(mode), [oct(m) for m in want])

    def test_owners(self):
        """Every member is owned by root, 0:0, whoever made it (OWNER); a
        zip's records no owner."""
        for archive, entries in self.archives.items():
            for name, (_, _, _, owner) in entries.items():
                with self.subTest(archive, member=name):
                    self.assertEqual(owner, self.OWNER)

    def listed(self, folder):
        """The paths under the folder where cpack staged the files, in
        the order in which the file system lists them."""
        done = subprocess.run(
            ["find", ".", "-mindepth", "1", "-printf", "%P\\n"],
            cwd=os.path.join(folder, "_CPack_Packages"), capture_output=True,
            text=True, check=True)
        return done.stdout.splitlines()

    def test_same_bytes(self):
        """Made again under other umasks, from files staged on a tmpfs,
        which lists a folder's files in the reverse of the order in which
        they were made, and by another user, the package is the same
        bytes."""
        cpack = need(ARGS.cpack, "cpack")
        staged = self.listed(ARGS.folder)
        for umask, tmpfs, user in AGAIN:
            with self.subTest(umask="%03o" % umask, tmpfs=tmpfs, user=user):
                made = made_again(cpack, self.name(), umask, tmpfs, user)
                if tmpfs:
                    listed = made["listed"].decode().splitlines()
                    self.assertEqual(sorted(listed), sorted(staged))
                    if listed == staged:
                        unavailable("the files staged on a tmpfs list in "
                                    "the same order as in %s" % ARGS.folder)
                self.assertTrue(made["package"] == self.data,
                                "%s differs when made %s" % (
                                    self.name(), ", ".join(filter(None, (
                                        "under umask %03o" % umask,
                                        tmpfs and "on a tmpfs",
                                        user and "as uid %d" % user)))))

    def refused(self, planted, options=(), env=None):
        """cpack, with `options`, makes no package: it fails, naming
        `planted`, and leaves neither a package nor its checksum."""
        cpack = need(ARGS.cpack, "cpack")
        out = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, out)
        command = ([cpack, "--config", ARGS.config, "-B", out] +
                   [option.replace("{out}", out) for option in options] +
                   (["-C", ARGS.build_config] if ARGS.build_config else []))
        done = subprocess.run(command, capture_output=True, text=True,
                              env=env)
        said = done.stdout + done.stderr
        self.assertNotEqual(done.returncode, 0, "%s made %s without %s: %s"
                            % (" ".join(command), self.name(), planted,
                               said))
        self.assertIn(planted, said)
        self.assertEqual(os.listdir(out), ["_CPack_Packages"], said)
        return said

    def test_text_missing(self):
        """Where a text that the archive holds at its top is not there to
        be put in it, no package is made, and none is left: a step of the
        packaging that makes nothing fails."""
        missing = os.path.join(tempfile.mkdtemp(), "CITESTE.txt")
        self.addCleanup(shutil.rmtree, os.path.dirname(missing))
        # The message names the path as cp quotes it, and CMake wraps it.
        self.refused(os.path.basename(missing),
                     ["-D", "CPACK_APARITII_TEXTS=" + missing])


def linked_from(map_text):
    """The libraries' files that a linker's map (-Wl,-Map) says the link
    took: archives that it took a member of, and object files that it
    loaded by an absolute path (the program's own are named relative to
    its build), whatever the language of the map's headings and the blanks
    in the paths: {path: the number of members taken}."""
    files = {}
    for path in re.findall(r"^(/.+?\.a)\([^()\n]+\)(?:[ \t]|$)", map_text,
                           re.M):
        files[path] = files.get(path, 0) + 1
    for path in re.findall(r"^LOAD (/.+\.o)$", map_text, re.M):
        files.setdefault(path, 0)
    return files


def dpkg_owner(dpkg_query, path):
    """The package that dpkg -S says holds `path` (NAME or NAME:ARCH), or
    None."""
    for candidate in (os.path.realpath(path), os.path.normpath(path)):
        done = subprocess.run([dpkg_query, "-S", candidate],
                              capture_output=True, text=True)
        if done.returncode == 0:
            return done.stdout.split(": ")[0]
    return None


def terms_field(text):
    """The SPDX expression that the program's terms name."""
    found = re.findall(r"^SPDX-License-Identifier: *(.+?) *$", text, re.M)
    if len(found) != 1:
        raise AssertionError("the terms name %d SPDX-License-Identifier "
                             "fields, not one" % len(found))
    return found[0]


class Notices:
    """A static package's notices of the libraries in its program, a text
    and an SPDX 2.3 document, read against what SPDX 2.3 defines its fields
    to mean and against dpkg's facts: for every file that the link took
    (--link-map), the Debian package that dpkg -S says holds it, with the
    version, the sources and the copyright file that dpkg has for it, and
    the program's own terms (--terms), checksum and licence."""

    NOTICES = ()
    PROGRAM = None
    TERMS = None

    def notices(self):
        text = self.entries()[self.top + "/" + self.NOTICES[0]][2]
        if text.startswith(b"\xef\xbb\xbf"):
            text = text[3:]
        text = text.decode().replace("\r\n", "\n")
        bill = json.loads(self.entries()[self.top + "/" + self.NOTICES[1]][2])
        return text, bill

    def linked(self):
        if not ARGS.link_map or not os.path.isfile(ARGS.link_map):
            self.fail("no link map %s" % ARGS.link_map)
        with open(ARGS.link_map, encoding="utf-8", errors="replace") as f:
            files = linked_from(f.read())
        self.assertTrue(files, "the link map names no library's file")
        return files

    def described(self, bill):
        """The element that the document describes: the program."""
        described = [r["relatedSpdxElement"] for r in bill["relationships"]
                     if r["spdxElementId"] == "SPDXRef-DOCUMENT"
                     and r["relationshipType"] == "DESCRIBES"]
        self.assertEqual(len(described), 1, "not one element described")
        return next(p for p in bill["packages"]
                    if p["SPDXID"] == described[0])

    def test_spdx(self):
        """The document is SPDX 2.3 and means what SPDX 2.3 defines: it
        describes the program, with the checksums of the program that the
        package holds and the licence that its terms name; the program
        STATIC_LINKs each library ("A STATIC_LINK B": A statically links
        B), and each library is GENERATED_FROM its sources; no licence is
        concluded; every licence expression passes SPDX's lists
        (helpers/licences.py, with python3-license-expression)."""
        text, bill = self.notices()
        self.assertEqual((bill["spdxVersion"], bill["dataLicense"],
                          bill["SPDXID"]),
                         ("SPDX-2.3", "CC0-1.0", "SPDXRef-DOCUMENT"))
        self.assertTrue(bill["documentNamespace"].startswith("urn:uuid:"))
        self.assertEqual(bill["creationInfo"]["created"], time.strftime(
            "%Y-%m-%dT%H:%M:%SZ", time.gmtime(epoch())))
        ids = [p["SPDXID"] for p in bill["packages"]]
        self.assertEqual(len(set(ids)), len(ids), "an SPDXID twice")
        program = self.described(bill)
        content = self.entries()[self.top + "/" + self.PROGRAM][2]
        self.assertEqual((program["name"], program["versionInfo"],
                          program["primaryPackagePurpose"],
                          program["packageFileName"]),
                         ("aparitii", ARGS.version, "APPLICATION",
                          self.PROGRAM))
        self.assertEqual(
            {c["algorithm"]: c["checksumValue"] for c in program["checksums"]},
            {"SHA1": hashlib.sha1(content).hexdigest(),
             "SHA256": hashlib.sha256(content).hexdigest()})
        terms = self.terms_text()
        self.assertEqual(program["licenseDeclared"], terms_field(terms))
        extracted = {i["licenseId"]: i["extractedText"]
                     for i in bill.get("hasExtractedLicensingInfos", [])}
        for ref in re.findall(r"LicenseRef-[A-Za-z0-9.-]+",
                              program["licenseDeclared"]):
            self.assertEqual(extracted.get(ref), terms)
        kinds = {}
        for r in bill["relationships"]:
            kinds.setdefault(r["relationshipType"], set()).add(
                (r["spdxElementId"], r["relatedSpdxElement"]))
        purposes = {p["SPDXID"]: p.get("primaryPackagePurpose")
                    for p in bill["packages"]}
        libraries = {i for i, purpose in purposes.items()
                     if purpose == "LIBRARY"}
        sources = {i for i, purpose in purposes.items() if purpose == "SOURCE"}
        self.assertTrue(libraries)
        self.assertEqual(set(kinds), {"DESCRIBES", "STATIC_LINK",
                                      "GENERATED_FROM"})
        self.assertEqual(kinds["STATIC_LINK"],
                         {(program["SPDXID"], i) for i in libraries})
        self.assertEqual({b for _, b in kinds["GENERATED_FROM"]}, sources)
        self.assertTrue({a for a, _ in kinds["GENERATED_FROM"]} <= libraries)
        for package in bill["packages"]:
            with self.subTest(package["SPDXID"]):
                self.assertEqual(package["licenseConcluded"], "NOASSERTION")
                for field in ("name", "downloadLocation", "licenseDeclared",
                              "copyrightText", "supplier"):
                    self.assertIn(field, package)
        python = need(ARGS.spdx_python, "a Python 3 with license_expression "
                      "(Debian: python3-license-expression)")
        if not ARGS.deprecated or not os.path.isfile(ARGS.deprecated):
            unavailable("no list of SPDX's deprecated identifiers (Debian: "
                        "node-spdx-license-ids)")
        done = subprocess.run(
            [python, os.path.join(HERE, "helpers", "licences.py"),
             self.extract(self.top + "/" + self.NOTICES[1]), "--deprecated",
             ARGS.deprecated], capture_output=True, text=True)
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)

    def terms_text(self):
        """The program's terms as the package holds them, read as text."""
        data = self.entries()[self.top + "/" + self.TERMS][2]
        if data.startswith(b"\xef\xbb\xbf"):
            data = data[3:]
        return data.decode().replace("\r\n", "\n")

    def test_terms(self):
        """The package holds the program's terms as the sources do."""
        with open(os.path.join(ARGS.source, "LICENCE"), encoding="utf-8") as f:
            self.assertEqual(self.terms_text(), f.read())

    def test_libraries(self):
        """Every package that the link took a file of, and no other, with
        the version that dpkg reports, supplied by Debian; its sources: the
        one that dpkg says built it, and where Built-Using names glibc (for
        a package whose libc.a the link took) or gcc-N (for GCC's
        libgcc.a, libgcc_eh.a or libstdc++.a), that one, at its version,
        and never a source of what only built it (binutils, linux); its
        copyright file and the common licences that this refers to, each
        under a heading that names the licence text as the file is, a link
        read; a file that no package holds named as such.  Where the C
        library is glibc, the text says first what the LGPL asks, with
        the line that fetches those sources of it."""
        dpkg_query = need("dpkg-query", "dpkg-query")
        files = self.linked()
        owners, foreign = {}, []
        for path, members in files.items():
            qualified = dpkg_owner(dpkg_query, path)
            if qualified:
                owners.setdefault(qualified, []).append(
                    os.path.basename(path))
            else:
                foreign.append(path)
        text, bill = self.notices()
        elements = {p["SPDXID"]: p for p in bill["packages"]}
        libraries = {p["name"]: p for p in bill["packages"]
                     if p.get("primaryPackagePurpose") == "LIBRARY"
                     and p["SPDXID"] != "SPDXRef-Files-not-from-Debian"}
        self.assertEqual(sorted(libraries),
                         sorted(o.split(":")[0] for o in owners))
        generated = {}
        for r in bill["relationships"]:
            if r["relationshipType"] == "GENERATED_FROM":
                source = elements[r["relatedSpdxElement"]]
                generated.setdefault(r["spdxElementId"], set()).add(
                    (source["name"], source["versionInfo"]))
        glibc = []
        for qualified, names in sorted(owners.items()):
            name = qualified.split(":")[0]
            package = libraries[name]
            with self.subTest(name):
                version, source, source_version, built = subprocess.run(
                    [dpkg_query, "-W", "-f", "${Version}\t${source:Package}"
                     "\t${source:Version}\t${Built-Using}", qualified],
                    capture_output=True, text=True, check=True
                ).stdout.split("\t")
                wanted = {(source, source_version)}
                for used, used_version in re.findall(
                        r"([^\s,()]+) \(= ([^)]+)\)", built):
                    if used == "glibc" and "libc.a" in names or (
                            re.fullmatch(r"gcc-\d+", used) and set(names) & {
                                "libgcc.a", "libgcc_eh.a", "libstdc++.a"}):
                        wanted.add((used, used_version))
                self.assertEqual(generated.get(package["SPDXID"]), wanted)
                if "glibc" in dict(wanted):
                    glibc.append(wanted)
                self.assertEqual((package["versionInfo"], package["supplier"]),
                                 (version, "Organization: Debian"))
                self.assertTrue("\n%s %s (" % (name, version) in text,
                                "the text does not name %s %s"
                                % (name, version))
                summary = re.search(r"^%s %s \(.*\n(?:    .*\n)*?    sources: "
                                    r"(.*)$" % (re.escape(name),
                                                re.escape(version)),
                                    text, re.M)
                self.assertIsNotNone(summary, "no summary of " + name)
                self.assertEqual(set(summary.group(1).split(", ")),
                                 {"%s %s" % s for s in wanted})
                copyright_file = "/usr/share/doc/%s/copyright" % name
                with open(copyright_file, encoding="utf-8") as f:
                    copyright_text = f.read()
                self.assertTrue(copyright_text.rstrip("\n") in text,
                                "the text lacks " + copyright_file)
                for licence in set(re.findall(
                        r"/usr/share/common-licenses/([A-Za-z0-9+_-]+"
                        r"(?:\.[0-9]+)*)", copyright_text)):
                    path = "/usr/share/common-licenses/" + licence
                    if not os.path.isfile(path):
                        continue
                    with open(path, encoding="utf-8") as f:
                        body = f.read()
                    self.assertTrue(body.rstrip("\n") in text,
                                    "the text lacks " + path)
                    heading = re.search(r"^/usr/share/common-licenses/.*"
                                        r"(?<![\w.+-])%s(?![\w.+-]).*$"
                                        % re.escape(licence), text, re.M)
                    self.assertIsNotNone(heading, "no heading names " + path)
                    if os.path.islink(path):
                        self.assertIn("%s, a link to %s" % (
                            licence, os.readlink(path)), heading.group(0))
                    version_line = [line.strip() for line in body.splitlines()
                                    if line.strip()][1]
                    if version_line.startswith("Version"):
                        self.assertIn(version_line, heading.group(0))
                    self.assertRegex(heading.group(0), r"[Vv]ersion \d",
                                     "the heading of %s names no version"
                                     % path)
        for path in foreign:
            self.assertTrue("\n    " + path in text, path + " is not named")
            self.assertIn(path, elements["SPDXRef-Files-not-from-Debian"][
                "comment"])
        lgpl = text.find("What the GNU LGPL asks of whoever passes")
        self.assertEqual(lgpl >= 0, bool(glibc), "the LGPL's notice")
        if glibc:
            self.assertLess(lgpl, text.index("Its copyright file,"),
                            "the LGPL's notice after the copyright files")
            fetched = re.findall(r"^    apt-get source --download-only "
                                 r"--only-source (.*)$", text, re.M)
            self.assertEqual([set(f.split()) for f in fetched], [{
                "%s=%s" % s for wanted in glibc for s in wanted}])

    def test_terms_read(self):
        """The document names the licence that the terms name, read from
        the file: given fixture terms, one with an SPDX identifier, and one
        with a LicenseRef- whose text is the file's; terms with no field
        make no document."""
        folder = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, folder)
        top = os.path.join(folder, "top")
        os.makedirs(os.path.dirname(os.path.join(top, self.PROGRAM)))
        with open(os.path.join(top, self.PROGRAM), "wb") as f:
            f.write(self.entries()[self.top + "/" + self.PROGRAM][2])
        fixtures = {
            "MIT": "aparitii\n\nSPDX-License-Identifier: MIT\n\n"
                   "Copyright 2026 A. Fixture\n\nPermission is hereby "
                   "granted, free of charge, ...\n",
            "LicenseRef-fixture-terms": "aparitii\n\nSPDX-License-Identifier:"
                                        " LicenseRef-fixture-terms\n\nThese "
                                        "terms are a fixture.\n",
            None: "aparitii\n\nNo field names a licence here.\n"}
        for field, terms in fixtures.items():
            with self.subTest(field):
                with open(os.path.join(top, "LICENCE"), "w",
                          encoding="utf-8") as f:
                    f.write(terms)
                done = subprocess.run(
                    [need(ARGS.spdx_python, "Debian's python3"),
                     os.path.join(ROOT, "packaging", "notices.py"),
                     ARGS.link_map, top, "0", "--program", self.PROGRAM,
                     "--into", "notes", "--name", "aparitii", "--version",
                     ARGS.version, "--system", "T", "--relink", "R"],
                    capture_output=True, text=True)
                if field is None:
                    self.assertNotEqual(done.returncode, 0)
                    continue
                self.assertEqual(done.returncode, 0, done.stderr)
                with open(os.path.join(top, "notes", "aparitii.spdx.json"),
                          encoding="utf-8") as f:
                    bill = json.load(f)
                self.assertEqual(self.described(bill)["licenseDeclared"], field)
                extracted = {i["licenseId"]: i["extractedText"]
                             for i in bill["hasExtractedLicensingInfos"]}
                self.assertEqual(extracted.get(field), terms
                                 if field.startswith("LicenseRef-") else None)

    def test_foreign(self):
        """Files of the link that no Debian package holds are named as
        such, in the text and in one element of the document, which the
        program STATIC_LINKs: a fixture map that adds an archive's member
        and an object file from a folder that no package has."""
        folder = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, folder)
        top = os.path.join(folder, "top")
        os.makedirs(os.path.dirname(os.path.join(top, self.PROGRAM)))
        for name in (self.PROGRAM, self.TERMS):
            with open(os.path.join(top, name), "wb") as f:
                f.write(self.entries()[self.top + "/" + name][2])
        fixture = os.path.join(folder, "map")
        with open(ARGS.link_map, encoding="utf-8", errors="replace") as f:
            linked = f.read()
        with open(fixture, "w", encoding="utf-8") as f:
            f.write(linked + "/nowhere/libfixture.a(fixture.o)\n"
                    "LOAD /nowhere/start.o\n")
        done = subprocess.run(
            [need(ARGS.spdx_python, "Debian's python3"),
             os.path.join(ROOT, "packaging", "notices.py"), fixture, top,
             "0", "--program", self.PROGRAM, "--into", "notes", "--name",
             "aparitii", "--version", ARGS.version, "--system", "T",
             "--relink", "R"], capture_output=True, text=True)
        self.assertEqual(done.returncode, 0, done.stderr)
        with open(os.path.join(top, "notes", "libraries.txt"),
                  encoding="utf-8") as f:
            text = f.read()
        with open(os.path.join(top, "notes", "aparitii.spdx.json"),
                  encoding="utf-8") as f:
            bill = json.load(f)
        elements = {p["SPDXID"]: p for p in bill["packages"]}
        files = elements["SPDXRef-Files-not-from-Debian"]
        self.assertIn((self.described(bill)["SPDXID"], "STATIC_LINK",
                       files["SPDXID"]), [(r["spdxElementId"],
                                           r["relationshipType"],
                                           r["relatedSpdxElement"])
                                          for r in bill["relationships"]])
        for path in ("/nowhere/libfixture.a (1 members)", "/nowhere/start.o"):
            self.assertIn("\n    " + path + "\n", text)
            self.assertIn(path, files["comment"])


class Tgz(Notices, Package):
    NAME = "aparitii-{version}-linux-{arch}.tar.gz"
    PAGES = ("share/man/man1/aparitii.1", "share/man/ro/man1/aparitii.1")
    NOTICES = ("share/doc/aparitii/libraries.txt",
               "share/doc/aparitii/aparitii.spdx.json")
    PROGRAM = "bin/aparitii"
    TERMS = "LICENCE"

    def test_contents(self):
        self.assertEqual(sorted(self.entries()), sorted(
            self.top + "/" + name for name in (
                "", "bin/", "bin/aparitii", "share/", "share/man/",
                "share/man/man1/", "share/man/ro/", "share/man/ro/man1/",
                "share/doc/", "share/doc/aparitii/", self.TERMS) +
            self.PAGES + tuple(TEXTS) + self.NOTICES))
        self.assertIsProgram(self.top + "/bin/aparitii")

    def test_static(self):
        """The text promises a program that needs no shared library, for
        the architecture that it names."""
        self.assertPromises("elf", self.top + "/bin/aparitii", "--static",
                            "--arch", ARGS.arch)

    def test_texts(self):
        """Each text, in UTF-8, names the version and the architecture in
        its title, and its prose, its names filled in, is wrapped at 76
        characters, as many words to a line as fit."""
        for name in TEXTS:
            with self.subTest(name):
                text = self.entries()[self.top + "/" + name][2].decode()
                self.assertNamesItself(text.splitlines()[0])
                self.assertEqual(badly_laid_out(text), [])

    def test_text_commands(self):
        """The texts' commands hold, run from the unpacked folder: those
        that stay in it run as written, each install takes a file of the
        archive to the same place under /usr/local, and the removal deletes
        those files, then the folders below /usr/local/share/man that hold
        them, each before the folder that holds it."""
        folder = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, folder)
        with tarfile.open(self.path) as archive:
            archive.extractall(folder)
        here = os.path.join(folder, self.top)
        commands = []
        for name in TEXTS:
            text = self.entries()[self.top + "/" + name][2].decode()
            shown = re.findall(r"^    (\S.*)$", text, re.M)
            self.assertTrue(shown, name + " shows no command")
            commands += [(name, command) for command in shown]
        for name in TEXTS:
            shown = [c.split() for n, c in commands if n == name]
            installed = [w[-1] for w in shown if w[0] == "install"]
            folders = set()
            for path in installed:
                while os.path.dirname(path).startswith(MAN + "/"):
                    path = os.path.dirname(path)
                    folders.add(path)
            with self.subTest(name, removal=True):
                self.assertEqual([w[1:] for w in shown if w[0] == "rm"],
                                 [installed])
                removed = [w[1:] for w in shown if w[0] == "rmdir"]
                self.assertEqual([w[:1] for w in removed],
                                 [["--ignore-fail-on-non-empty"]])
                removed = removed[0][1:]
                self.assertEqual(sorted(removed), sorted(folders))
                for path in removed:
                    if os.path.dirname(path) in removed:
                        self.assertLess(removed.index(path), removed.index(
                            os.path.dirname(path)), "a folder removed "
                            "before the folder that it holds")
        for name, command in commands:
            words = [w for w in command.split() if not re.match(r"\w+=", w)]
            with self.subTest(name, command=command):
                if words[0] == "install":
                    self.assertEqual(words[-1], "/usr/local/" + words[-2])
                    self.assertTrue(os.path.isfile(os.path.join(
                        here, words[-2])), words[-2] + " is not in it")
                    continue
                if words[0] in ("rm", "rmdir"):
                    continue
                if words[0] == "man":
                    need("man", "man")
                elif ARGS.emulator:
                    # The archive's program runs here under the emulator.
                    command = ARGS.emulator + " " + command
                # As where no locale is set.
                env = {k: v for k, v in os.environ.items()
                       if k not in ("LANG", "LANGUAGE")
                       and not k.startswith("LC_")}
                done = subprocess.run(command, shell=True, cwd=here,
                                      input=TYPED, capture_output=True,
                                      env=dict(env, MANPAGER="cat",
                                               MANWIDTH="80"))
                self.assertEqual(done.returncode, 0, done.stderr)
                if words[0] == "man":
                    self.assertIn(b"aparitii", done.stdout)
                if command.startswith("LANG="):
                    # The letters with diacritics of either page show.
                    self.assertEqual(done.stderr, b"")
                    self.assertIn("ț".encode(), done.stdout)
                elif words[0] != "man":
                    self.assertEqual(done.stdout, ANSWER)


class Zip(Notices, Package):
    NAME = "aparitii-{version}-windows{crt}-{arch}.zip"
    PLANTED = "aparitii.ro.html"
    DROPPER = ("zip", [], ["-x", "*/CITESTE.txt"], "CITESTE.txt")
    OWNER = None
    SECONDS = 2
    MANUALS = {"aparitii.html": "DESCRIPTION", "aparitii.ro.html": "DESCRIERE"}
    SOURCES = {"aparitii.html": "aparitii.1",
               "aparitii.ro.html": "po/ro/aparitii.1"}
    NOTICES = ("LICENSES/libraries.txt", "LICENSES/aparitii.spdx.json")
    PROGRAM = "aparitii.exe"
    TERMS = "LICENCE.txt"

    def test_contents(self):
        self.assertEqual(sorted(self.entries()), sorted(
            self.top + "/" + name for name in ("", "aparitii.exe",
                                               "LICENSES/", self.TERMS) +
            tuple(TEXTS) + tuple(self.MANUALS) + self.NOTICES))
        self.assertIsProgram(self.top + "/aparitii.exe")

    def test_manuals(self):
        """The manual page in HTML, in English and in Romanian, which
        each text names, with the page's own date in its footer and the
        project's name and version."""
        for name, section in self.MANUALS.items():
            with self.subTest(name):
                html = self.entries()[self.top + "/" + name][2].decode()
                self.assertIn('<meta charset="utf-8"/>', html)
                self.assertIn(">%s</a>" % section, html)
                date, _ = own(os.path.join(ROOT, self.SOURCES[name]))
                self.assertEqual(
                    re.findall(r'<td class="foot-(date|os)">([^<]*)</td>',
                               html),
                    [("date", date), ("os", "aparitii " + ARGS.version)])
                for text in TEXTS:
                    self.assertIn(name, self.entries()[
                        self.top + "/" + text][2].decode(), text)

    def test_console(self):
        """A console program, which a Command Prompt waits for and gives
        its standard streams."""
        self.assertPromises("pe", self.top + "/aparitii.exe", "--console")

    def test_text_files(self):
        """Every .txt file ends its lines in CR LF, and one that holds a
        letter beyond ASCII, in UTF-8, begins with a byte-order mark, so
        that Notepad shows it right; no other file begins with one (JSON
        forbids it)."""
        for name, (_, _, content, _) in self.entries().items():
            if content is None:
                continue
            with self.subTest(name):
                marked = content.startswith(b"\xef\xbb\xbf")
                if not name.endswith(".txt"):
                    self.assertFalse(marked, "a byte-order mark")
                    continue
                self.assertEqual(content.count(b"\n"),
                                 content.count(b"\r\n"),
                                 "a line end that is not CR LF")
                self.assertTrue(content.endswith(b"\r\n"))
                self.assertEqual(marked, not content.isascii(),
                                 "a byte-order mark" if marked else
                                 "no byte-order mark")

    def test_texts(self):
        """Each text names the version, the architecture and the folder,
        and has its prose, its names filled in, wrapped at 76 characters,
        as many words to a line as fit."""
        for name in TEXTS:
            with self.subTest(name):
                text = self.entries()[self.top + "/" + name][2]
                if text.startswith(b"\xef\xbb\xbf"):
                    text = text[3:]
                lines = text.decode().splitlines()
                self.assertNamesItself(lines[0])
                self.assertEqual(badly_laid_out(
                    text.decode().replace("\r\n", "\n")), [])
                # Where "Extract All" puts the program: a folder named as
                # the zip, which holds the zip's own top folder.
                self.assertIn("%s\\%s" % (self.top, self.top), text.decode())
                self.assertIn("    aparitii", lines)


class WindowsSteps(unittest.TestCase):
    """The lines that the zip's texts give a user to type, typed into
    wine's cmd in the folder that holds the program as Explorer's "Extract
    All" leaves it: a folder named as the zip, which holds the zip's top
    folder.  That folder lies in C:, inside the prefix: the prefix's
    Downloads is a link to the home folder outside it.  Each line starts
    the program, which answers the dialogue."""

    def test_typed_lines(self):
        wine = need(ARGS.emulator, "wine")
        prefix = os.environ.get("WINEPREFIX")
        self.assertTrue(prefix and os.path.isdir(prefix), "no WINEPREFIX")
        name = named(Zip.NAME)
        top = name[:-len(".zip")]
        chosen = os.path.join(prefix, "drive_c", "extracted")
        shutil.rmtree(chosen, ignore_errors=True)
        self.addCleanup(shutil.rmtree, chosen, True)
        with zipfile.ZipFile(os.path.join(ARGS.folder, name)) as archive:
            archive.extractall(os.path.join(chosen, top))
            texts = {text: archive.read(top + "/" + text).decode("utf-8-sig")
                     for text in TEXTS}
        here = os.path.join(chosen, top, top)
        self.assertTrue(os.path.isfile(os.path.join(here, "aparitii.exe")))
        for text, content in texts.items():
            typed = re.findall(r"^    (\S.*?)\r?$", content, re.M)
            self.assertTrue(typed, text + " gives no line to type")
            for line in typed:
                with self.subTest(text, line=line):
                    done = subprocess.run(
                        [wine, "cmd", "/c", line], cwd=here,
                        input=TYPED.replace(b"\n", b"\r\n"),
                        capture_output=True, timeout=120)
                    self.assertEqual(
                        (done.returncode, done.stdout),
                        (0, ANSWER.replace(b"\n", b"\r\n")), done.stderr)


class Deb(Package):
    PAGES = ("./usr/share/man/man1/aparitii.1.gz",
             "./usr/share/man/ro/man1/aparitii.1.gz")

    NAME = "aparitii_{version}_{arch}.deb"
    # The texts are an archive's; debhelper makes the .deb, and reprotest
    # makes it again under its variations.
    test_text_missing = test_same_bytes = None

    def members(self, data):
        members = ar_members(data)
        self.assertEqual([m[0] for m in members][:1], ["debian-binary"])
        archives = {"ar": {name: (mtime, stat.S_IFREG | mode, content, owner)
                           for name, mtime, mode, content, owner in members}}
        for name, _, _, content, _ in members:
            if name != "debian-binary":
                archives[name] = tar_entries(content)
        return archives

    def archive(self, kind):
        return next(e for name, e in self.archives.items()
                    if name.startswith(kind + ".tar"))

    def modes(self, name, content):
        """A maintainer script is a program of the package's too."""
        if name == "./preinst":
            return [0o755]
        return super().modes(name, content)

    def control(self):
        text = self.archive("control")["./control"][2].decode()
        return text, dict(re.findall(r"^(\S+): (.*)$", text, re.M))

    def test_contents(self):
        data = self.archive("data")
        self.assertEqual(sorted(n for n in data if not n.endswith("/")), sorted(
            ("./usr/bin/aparitii", "./usr/share/doc/aparitii/changelog.gz",
             "./usr/share/doc/aparitii/copyright") + self.PAGES))

    def test_program(self):
        """Linked with Debian's C and C++ libraries, hardened as the
        release's program is, and stripped."""
        self.assertPromises(
            "elf", "./usr/bin/aparitii", "--hardened", "--pie", "--stripped",
            "--libs", r"^(lib(c|m|stdc\+\+|gcc_s)|ld-linux[-a-z0-9_]*)"
            r"\.so\.[0-9]+$")

    def test_copyright(self):
        """The copyright file is the program's terms, as the sources hold
        them, and the changelog is the sources' debian/changelog."""
        data = self.archive("data")
        for member, source in (("copyright", "LICENCE"),
                               ("changelog.gz", "debian/changelog")):
            with self.subTest(member), open(os.path.join(
                    ARGS.source, source), "rb") as f:
                content = data["./usr/share/doc/aparitii/" + member][2]
                if member.endswith(".gz"):
                    content = gzip.decompress(content)
                self.assertEqual(content, f.read())

    def test_control(self):
        text, fields = self.control()
        self.assertEqual(fields.get("Package"), "aparitii")
        self.assertEqual(fields.get("Version"), ARGS.version)
        self.assertEqual(fields.get("Architecture"), ARGS.arch)
        self.assertNotIn(":", fields.get("Depends"), "a Depends on another "
                         "architecture's packages, which a system of this "
                         "one cannot meet")
        description = text.split("Description: ", 1)[1]
        self.assertGreater(description.count("\n "), 2,
                           "no extended description")

    def test_preinst(self):
        """Where Debian's programs of the package's architecture need a
        newer ARM CPU than some that Raspberry Pi OS runs on (armhf's need
        ARMv7: DEBIAN_ARM_OLDEST), the preinst, run as dpkg runs it before
        it unpacks anything, on the /proc/cpuinfo of each machine of
        CPUINFO, fails where the CPU is older, naming the archive to take,
        and lets the install go on on any other, and where no ARM CPU is
        named; once the install has begun (abort-upgrade), it never fails.
        Another .deb has no preinst."""
        control = self.archive("control")
        oldest, instead = DEBIAN_ARM_OLDEST.get(ARGS.arch, (None, None))
        if not oldest:
            self.assertNotIn("./preinst", control)
            return
        self.assertIn("./preinst", control)
        script = self.extract("./preinst")
        os.chmod(script, 0o755)
        for name, cpu in CPUINFO:
            path = os.path.join(HERE, "cpuinfo", name)
            for args in (["install"], ["upgrade", ARGS.version],
                         ["abort-upgrade", ARGS.version]):
                refused = (cpu is not None and cpu < oldest and
                           args[0] != "abort-upgrade")
                with self.subTest(os.path.basename(path), args=args[0]):
                    done = subprocess.run(
                        namespace(True) + ["sh", "-c", ON_CPUINFO, "sh",
                                           path, script] + args,
                        capture_output=True, text=True)
                    if refused:
                        self.assertNotEqual(done.returncode, 0, done.stderr)
                        self.assertTrue(names_word(done.stderr, instead),
                                        done.stderr)
                        self.assertIn("ARMv%d" % cpu, done.stderr)
                    else:
                        self.assertEqual((done.returncode, done.stderr),
                                         (0, ""))

    def test_lintian(self):
        """lintian finds no error and no warning.  Its temporary files go
        into a folder of /tmp where the path of TMPDIR holds a letter
        beyond ASCII: lintian (2.116, Debian 12's) joins that path, as
        bytes, to the package's name and version, as text, which makes Perl
        read the bytes as Latin-1 letters, so that the folder it unpacks
        the package into is named with those letters encoded twice in
        UTF-8, and it finds none of the files there."""
        lintian = need(ARGS.lintian, "lintian")
        env = None
        if not tempfile.gettempdir().isascii():
            folder = tempfile.mkdtemp(prefix="aparitii-lintian-", dir="/tmp")
            self.addCleanup(shutil.rmtree, folder)
            env = dict(os.environ, TMPDIR=folder)
        done = subprocess.run([lintian, "--fail-on", "error,warning",
                               "--display-info", self.path],
                              capture_output=True, text=True, env=env)
        print(done.stdout, end="")
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)


class Source(Package):
    NAME = "aparitii-{version}.tar.gz"
    # The texts are an archive's.
    test_text_missing = None

    def modes(self, name, content):
        """A program of the sources is a file that git keeps executable;
        with no git here, any file that starts with #! may be one."""
        modes = git_modes()
        if modes is None:
            return [0o644, 0o755] if content.startswith(b"#!") else [0o644]
        return [0o755 if modes.get(name[len(self.top) + 1:]) == "100755"
                else 0o644]

    def files(self, entries):
        return {name: entry[2] for name, entry in entries.items()
                if not name.endswith("/")}

    def test_contents(self):
        """The files that git tracks, and no build's."""
        modes = git_modes()
        if modes is None:
            self.skipTest("%s is not a git work tree here" % ARGS.source)
        self.assertEqual(sorted(self.files(self.entries())), sorted(
            self.top + "/" + name for name in modes))

    def unpacked(self):
        """The package unpacked in a fresh folder: the tree's path."""
        folder = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, folder)
        with tarfile.open(self.path) as archive:
            archive.extractall(folder)
        return os.path.join(folder, self.top)

    def pack(self, tree, build, *more):
        """Configure `build` of `tree`, and then each of `more` too, and
        make the source package in `build`: cpack's run."""
        cmake, cpack = need(ARGS.cmake, "cmake"), need(ARGS.cpack, "cpack")
        for other in (build,) + more:
            done = subprocess.run([cmake, "-S", tree, "-B", other, "-G",
                                   ARGS.generator, "-DBUILD_TESTING=OFF"],
                                  capture_output=True, text=True)
            self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
        # A copy of the build into itself would not end.
        return subprocess.run([cpack, "--config", os.path.join(
            build, "CPackSourceConfig.cmake"), "-B", build],
            capture_output=True, text=True, timeout=300)

    def test_made_again(self):
        """Unpacked, with a build configured in a folder of its own, whose
        name tar would read as a pattern, and another build beside it, and
        packed again, it holds the same files, byte for byte, and none of
        either build's."""
        tree = self.unpacked()
        build = os.path.join(tree, "out [x]")
        done = self.pack(tree, build, os.path.join(tree, "other"))
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
        with open(os.path.join(build, self.name()), "rb") as f:
            again = self.files(tar_entries(f.read()))
        self.assertEqual(sorted(again), sorted(self.files(self.entries())))
        self.assertTrue(again == self.files(self.entries()),
                        "a file differs in the package made again")

    def test_built_in_place(self):
        """Built in the tree's own folder, which its CMakeCache.txt then
        marks as a build, it makes no source package: cpack fails, saying
        why, and leaves no package."""
        tree = self.unpacked()
        done = self.pack(tree, tree)
        self.assertNotEqual(done.returncode, 0, done.stdout)
        self.assertIn("No source package", done.stdout + done.stderr)
        self.assertFalse(os.path.exists(os.path.join(tree, self.name())))


class Relink(unittest.TestCase):
    """The relinking that a static Linux archive's libraries.txt gives,
    run as it says: in the source package, unpacked, its command links
    the program with a copy of the toolchain's C library (the files of
    the package that holds libc.a: the archives and start files) in a
    folder that no package holds, whose path has blanks, brackets and
    diacritics; x86-64's libm.a, a linker script that names the system's
    archives, is copied as a script that names copies of them.  The link's
    map names the copy's files, and loads none of the system's C library:
    the start files and the maths library come from the folder too.  The
    program answers, and the archive made from that build names those
    files as from no Debian package.  Without one of the C library's
    start files in the folder, the command stops at configure, naming
    it."""

    NAMES = ("libc.a", "libm.a", "crt1.o", "rcrt1.o", "crti.o", "crtn.o")

    def copy(self, folder):
        """The toolchain's C library copied into `folder`: the names of
        the files there."""
        cxx = need(ARGS.cxx, "the C++ compiler")
        dpkg_query = need("dpkg-query", "dpkg-query")
        found = {}
        for name in self.NAMES:
            path = subprocess.run([cxx, "-print-file-name=" + name],
                                  capture_output=True, text=True,
                                  check=True).stdout.strip()
            if os.path.isabs(path):
                found[name] = path
        libc = dpkg_owner(dpkg_query, found["libc.a"])
        copied = []
        for name, path in found.items():
            if dpkg_owner(dpkg_query, path) != libc:
                continue
            with open(path, "rb") as f:
                data = f.read()
            if not data.startswith(b"!<arch>") and name.endswith(".a"):
                # A linker script: each file that it names, copied, and
                # named by the script in the folder.
                script = data.decode()
                for named in re.findall(r"(/[^\s()]+\.a)(?=[\s)])", script):
                    shutil.copy(named, folder)
                    copied.append(os.path.basename(named))
                    script = script.replace(named, '"%s"' % os.path.join(
                        folder, os.path.basename(named)))
                data = script.encode()
            with open(os.path.join(folder, name), "wb") as f:
                f.write(data)
            copied.append(name)
        self.assertIn("libc.a", copied)
        return copied, libc

    def test_relinked(self):
        work = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, work)
        library = os.path.join(work, "C library [copy] ă")
        os.mkdir(library)
        copied, libc = self.copy(library)
        name = "aparitii-%s-linux-%s.tar.gz" % (ARGS.version, ARGS.arch)
        with tarfile.open(os.path.join(ARGS.folder, name)) as archive:
            text = archive.extractfile(
                name[:-len(".tar.gz")] +
                "/share/doc/aparitii/libraries.txt").read().decode()
        commands = re.findall(r"^    ((?:ARCH=\S+ )?cmake --preset .*)$", text,
                              re.M)
        self.assertEqual(len(commands), 1, "not one relinking command")
        command = commands[0].replace("/path/to/lib", shlex.quote(library))
        self.assertNotEqual(command, commands[0], "no folder in " + command)
        tree = os.path.join(work, "sources [ă]")
        with tarfile.open(os.path.join(ARGS.sources, "aparitii-%s.tar.gz"
                                       % ARGS.version)) as archive:
            archive.extractall(tree)
        top = os.path.join(tree, "aparitii-" + ARGS.version)
        done = subprocess.run(command, shell=True, cwd=top,
                              capture_output=True, text=True)
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
        build = os.path.join(top, re.search(r"cmake --build (\S+)$",
                                            command)[1])
        with open(os.path.join(build, "aparitii.map"), encoding="utf-8",
                  errors="replace") as f:
            map_text = f.read()
        linked = linked_from(map_text)
        # Every file that the link loaded, a member taken from it or not:
        # none of the system's C library, not even an archive that a
        # linker script names (x86-64's libm.a).
        dpkg_query = need("dpkg-query", "dpkg-query")
        for path in re.findall(r"^LOAD (/.+)$", map_text, re.M):
            self.assertNotEqual(dpkg_owner(dpkg_query, path), libc,
                                "the system's %s loaded" % path)
        ours = {os.path.basename(p) for p in linked
                if os.path.dirname(p) == library}
        self.assertIn("libc.a", ours)
        self.assertTrue(ours & {"crt1.o", "rcrt1.o"}, "no start file of "
                        "the copy in the map: " + ", ".join(sorted(linked)))
        for path in linked:
            if os.path.basename(path) in copied:
                self.assertEqual(os.path.dirname(path), library,
                                 "%s, not the copy's, in the map" % path)
        emulator = shlex.split(ARGS.emulator) if ARGS.emulator else []
        done = subprocess.run(emulator + [os.path.join(build, "aparitii")],
                              input=TYPED, capture_output=True, timeout=60)
        self.assertEqual((done.returncode, done.stdout), (0, ANSWER),
                         done.stderr)
        # Linked again, it keeps every hardening of the release.
        arch = ARCHITECTURES[ARGS.arch]
        done = subprocess.run(
            [sys.executable, os.path.join(HERE, "artifact_test.py"), "elf",
             os.path.join(build, "aparitii"), "--static", "--hardened",
             "--canary", os.path.join(build, "CMakeFiles", "aparitii.dir",
                                      "main.cpp.o"), "--arch", ARGS.arch,
             "--cxx", ARGS.cxx, "--readelf",
             ARGS.readelf or "", "--objdump", ARGS.objdump or ""] +
            ["--pie"] * arch.pie, capture_output=True, text=True)
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
        done = subprocess.run([need(ARGS.cpack, "cpack"), "--config",
                               os.path.join(build, "CPackConfig.cmake"),
                               "-B", build], cwd=top, capture_output=True,
                              text=True)
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
        with tarfile.open(os.path.join(build, name)) as archive:
            notices = archive.extractfile(
                name[:-len(".tar.gz")] +
                "/share/doc/aparitii/libraries.txt").read().decode()
        self.assertTrue("\nNot from a Debian package: " in notices and
                        "\n    %s (" % os.path.join(library, "libc.a")
                        in notices, "the notices of the archive made from "
                        "the build do not name the copy's libc.a as from no "
                        "Debian package")
        # A folder without one of the C library's start files, which the
        # linker would take from the system's, stops the build at
        # configure: crti.o, where the C library has it (RISC-V's comes
        # with GCC), else the start file that the link took from the
        # folder (rcrt1.o for a static PIE, crt1.o for another).
        start = "crti.o" if "crti.o" in copied else next(
            name for name in ("rcrt1.o", "crt1.o") if name in ours)
        os.remove(os.path.join(library, start))
        done = subprocess.run(command, shell=True, cwd=top,
                              capture_output=True, text=True)
        self.assertNotEqual(done.returncode, 0, "linked without " + start)
        self.assertIn("lacks " + start, " ".join(
            (done.stdout + done.stderr).split()))


def main():
    global ARGS
    parser = argparse.ArgumentParser(
        description=__doc__.splitlines()[0],
        formatter_class=argparse.RawDescriptionHelpFormatter, epilog=__doc__)
    parser.add_argument("kind", choices=("tgz", "zip", "steps", "deb",
                                         "source", "relink"))
    parser.add_argument("folder")
    for option in ("version", "arch", "program", "git", "cmake", "cpack",
                   "config", "build-config", "link-map", "spdx-python",
                   "deprecated", "cxx", "sources", "emulator"):
        parser.add_argument("--" + option)
    for tool in ("lintian", "mandoc", "readelf", "objdump"):
        parser.add_argument("--" + tool, default=tool)
    parser.add_argument("--source", default=ROOT)
    parser.add_argument("--crt", default="")
    parser.add_argument("--generator", default="Ninja")
    ARGS = parser.parse_args()
    if not ARGS.version:
        ARGS.version = subprocess.run(
            ["dpkg-parsechangelog", "-l", os.path.join(
                ARGS.source, "debian", "changelog"), "-SVersion"],
            capture_output=True, text=True, check=True).stdout.strip()
    if not os.path.isdir(ARGS.folder):
        sys.exit("no folder %s" % ARGS.folder)
    case = {"tgz": Tgz, "zip": Zip, "steps": WindowsSteps, "deb": Deb,
            "source": Source, "relink": Relink}[ARGS.kind]
    run(case)


if __name__ == "__main__":
    main()
