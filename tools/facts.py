#!/usr/bin/env python3
"""The facts that the build, the documents and CI share, read here alone:
the Debian packages that each part of the work needs, in
tools/debian-packages, and the facts of each Linux architecture, which its
file sets for CMake to include (toolchains/linux-ARCH.cmake for a cross
build, cmake/linux-x86_64.cmake for the native one).  presets/generate.py
makes the presets, the documents' tables and install lines and
cmake/install-lines.cmake of them, the tests import this module, and .ci/run
asks it:

    python3 tools/facts.py packages GROUP...
        the packages of the groups, with those that they bring in, each
        once, a line each
    python3 tools/facts.py line GROUP...
        the line that installs them, as root, as the documents' install
        lines do (which show it as a user who has sudo types it too)
    python3 tools/facts.py groups RELEASE
        the groups that the Debian release RELEASE (its number) has
    python3 tools/facts.py needs PRESET
        the groups whose packages the cross build PRESET (linux-ARCH or
        deb-ARCH) needs
    python3 tools/facts.py emulators
        for the bare systems, which have no Python: each Linux package's
        architecture as the package's name gives it (linux-ARCH for an
        archive, deb-ARCH for a .deb), and qemu-user's program for it, a
        line each
    python3 tools/facts.py check
        only the checks of the facts, which every command makes

Each fails, naming the fault, where a file is not as this reads it.  Only
Python's standard library.
"""

import functools
import glob
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PACKAGES = os.path.join(ROOT, "tools", "debian-packages")
NATIVE = os.path.join(ROOT, "cmake", "linux-x86_64.cmake")
# The libraries of an architecture that a .deb of it is built and tested
# with, which the group foreign installs.
LIBRARIES = ("libc6", "libstdc++6")
# The facts of an architecture (toolchains/linux-cross.cmake says what each
# is): those that every file sets, and those that some set, TRIPLE being
# a cross build's.
NEEDED = ("ARCH", "ARCH_WORDS", "DEB_ARCH", "DEB", "UNAME", "QEMU", "CPUS",
          "ELF_MACHINE", "ELF_CLASS", "ELF_DATA", "CHAR", "PIE", "ELF_SIZE")
FACTS = NEEDED + ("TRIPLE", "ALSO_WORDS", "COMPILER_GROUP", "CPU_WORDS",
                  "CODE_ARCH", "DPKG_ALSO", "DEB_ARM_ARCH", "DEB_INSTEAD")
# set(APARITII_NAME VALUE), VALUE as CMake takes it unchanged: a word,
# "words" or [[a pattern]], with no variable or escape for CMake to expand.
SET = re.compile(r'set\(APARITII_(\w+) (?:([^\s"\\$()#]+)|"([^"\\$]*)"|'
                 r'\[\[(.*)\]\])\)$')
# A package as apt-get install takes it, NAME or NAME:ARCH: a NAME that
# ends in - would be one to remove.
PACKAGE = re.compile(r"[a-z0-9][a-z0-9+.-]*[a-z0-9+.](:[a-z0-9-]+)?$")
# What the architectures alone give the groups, and tools/debian-packages
# never names: a cross compiler for Linux, and the libraries of an
# architecture.  Written there, one would stay when its architecture goes.
GIVEN = re.compile(r"g\+\+-.*-linux-|(%s):" % "|".join(
    re.escape(library) for library in LIBRARIES))


class Fault(Exception):
    pass


def relative(path):
    return os.path.relpath(path, ROOT)


# ---- the architectures ----

def read_facts(path):
    """{NAME: VALUE} of the set(APARITII_NAME VALUE) lines of a file."""
    found = {}
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            # Every set() line of one, whatever the case of set and the
            # blanks, is read, and must be as SET has it.
            if not re.match(r"\s*(?i:set)\s*\(\s*APARITII_", line):
                continue
            where = "%s:%d" % (relative(path), number)
            m = SET.match(line.rstrip("\n"))
            if not m:
                raise Fault("%s: not set(APARITII_NAME VALUE) at the line's "
                            "start, VALUE a word, \"words\" or [[a "
                            "pattern]], with nothing for CMake to expand: %s"
                            % (where, line.strip()))
            name, *value = m.groups()
            if name not in FACTS or name in found:
                raise Fault("%s: APARITII_%s is set twice, or no fact of an "
                            "architecture (toolchains/linux-cross.cmake names "
                            "them)" % (where, name))
            found[name] = next(v for v in value if v is not None)
    return found


@functools.lru_cache(maxsize=None)
def architectures():
    """The facts of each Linux architecture, as {NAME: VALUE} without the
    prefix, with FILE, the file's path from the top: the native one first,
    then the cross builds in the order of their files' names."""
    files = [NATIVE] + [path for path in sorted(glob.glob(os.path.join(
        glob.escape(ROOT), "toolchains", "linux-*.cmake")))
        if os.path.basename(path) != "linux-cross.cmake"]
    archs = []
    for path in files:
        arch = read_facts(path)
        arch["FILE"] = name = relative(path)
        for fact in NEEDED:
            if fact not in arch:
                raise Fault("%s sets no APARITII_%s" % (name, fact))
        if os.path.basename(path) != "linux-%s.cmake" % arch["ARCH"]:
            raise Fault("%s sets APARITII_ARCH %s: its name must be "
                        "linux-<APARITII_ARCH>.cmake" % (name, arch["ARCH"]))
        if ("TRIPLE" in arch) == (path == NATIVE):
            raise Fault("%s: APARITII_TRIPLE is set by each toolchain file "
                        "of a cross build, and only there" % name)
        for fact, values in (("DEB", ("ON", "OFF")), ("PIE", ("ON", "OFF")),
                             ("CHAR", ("signed", "unsigned"))):
            if arch[fact] not in values:
                raise Fault("%s: APARITII_%s is %s" % (name, fact,
                                                       " or ".join(values)))
        words = arch.get("CPU_WORDS")
        if words is not None and (len(words.split(";")) !=
                                  len(arch["CPUS"].split(";"))):
            raise Fault("%s: APARITII_CPU_WORDS has one entry for each of "
                        "APARITII_CPUS" % name)
        if ("DEB_ARM_ARCH" in arch) != ("DEB_INSTEAD" in arch) or (
                "DEB_ARM_ARCH" in arch and (
                    arch["DEB"] != "ON" or
                    not arch["DEB_ARM_ARCH"].isdigit())):
            raise Fault("%s: APARITII_DEB_ARM_ARCH, a number, and "
                        "APARITII_DEB_INSTEAD are set together, and only "
                        "where APARITII_DEB is ON" % name)
        archs.append(arch)
    # A .deb that a machine's dpkg takes for its own, but whose program
    # cannot run there (the machine's file's APARITII_DPKG_ALSO), refuses
    # it and names that machine's archive (APARITII_DEB_INSTEAD); and no
    # other .deb names an archive.
    for arch in archs:
        for other in archs:
            says = [entry.split(" ", 1)[0]
                    for entry in other.get("DPKG_ALSO", "").split(";")]
            if (arch["DEB"] == "ON" and arch["DEB_ARCH"] in says) != (
                    arch.get("DEB_INSTEAD") == other["ARCH"]):
                raise Fault("%s names the archive linux-%s as "
                            "APARITII_DEB_INSTEAD where, and only where, "
                            "%s says that dpkg names %s there too "
                            "(APARITII_DPKG_ALSO)"
                            % (arch["FILE"], other["ARCH"], other["FILE"],
                               arch["DEB_ARCH"]))
    return archs


def cross():
    return [a for a in architectures() if "TRIPLE" in a]


def debs():
    """The cross builds that get a .deb."""
    return [a for a in cross() if a["DEB"] == "ON"]


def preset(arch):
    """The preset of a cross build's archive."""
    return "linux-" + arch["ARCH"]


def deb_preset(arch):
    """The preset of a cross build's .deb."""
    return "deb-" + arch["DEB_ARCH"]


def compiler_group(arch):
    return arch.get("COMPILER_GROUP", "cross")


# ---- the Debian packages ----

@functools.lru_cache(maxsize=None)
def groups():
    """{name: (first release, last release or None, words)} of the lines of
    tools/debian-packages, in order, each group's words (packages, and
    @groups that it brings in) after those that the architectures give
    it."""
    given, giver = {}, {}
    for arch in cross():
        word = "g++-" + arch["TRIPLE"]
        given.setdefault(compiler_group(arch), []).append(word)
        giver[word] = arch["FILE"]
    for arch in debs():
        words = ["%s:%s" % (library, arch["DEB_ARCH"])
                 for library in LIBRARIES]
        given.setdefault("foreign", []).extend(words)
        giver.update((word, arch["FILE"]) for word in words)
    found, where = {}, {}
    with open(PACKAGES, encoding="utf-8") as f:
        for number, text in enumerate(f, 1):
            words = text.split("#", 1)[0].split()
            if not words:
                continue
            at = "%s:%d" % (relative(PACKAGES), number)
            releases = re.match(r"(\d+)(?:-(\d+))?$", words[1:2] and
                                words[1] or "")
            first, last = releases.groups() if releases else ("", None)
            if not releases or words[0] in found or (
                    last and int(last) < int(first)):
                raise Fault("%s: not NAME FIRST[-LAST] WORD..., of a name of "
                            "its own, LAST no earlier than FIRST: %s"
                            % (at, text.strip()))
            for word in words[2:]:
                if not (word.startswith("@") or PACKAGE.match(word)):
                    raise Fault("%s: %s is neither a package (NAME or "
                                "NAME:ARCH, a NAME that apt-get would not "
                                "take as one to remove) nor a group (@NAME)"
                                % (at, word))
                if GIVEN.match(word):
                    raise Fault("%s: %s, which only the architectures give "
                                "their groups, and this file never names: %s"
                                % (at, word, "%s gives it" % giver[word]
                                   if word in giver else "no toolchain file "
                                   "of toolchains/linux-ARCH.cmake needs it"))
            found[words[0]] = (int(first), last and int(last), words[2:])
            where[words[0]] = at
    for name, words in given.items():
        if name not in found:
            raise Fault("%s has no group %s, which the architectures give "
                        "%s" % (relative(PACKAGES), name, " ".join(words)))
        found[name][2][:0] = words
    named = {}
    for name, (_, _, words) in found.items():
        for word in words:
            if word.startswith("@") and word[1:] not in found:
                raise Fault("%s: no group %s" % (where[name], word[1:]))
            if not word.startswith("@"):
                if word in named:
                    raise Fault("%s: %s, which the group %s names already"
                                % (where[name], word, named[word]))
                named[word] = name
    for name in found:
        packages([name], found)
    return found


def packages(names, found=None):
    """The packages of the groups `names`, with those of the groups that
    they bring in, each once, in order."""
    found = found or groups()
    listed = []

    def add(name, path):
        if name not in found or name in path:
            raise Fault("%s has no group %s, or it brings itself in"
                        % (relative(PACKAGES), name))
        for word in found[name][2]:
            if word.startswith("@"):
                add(word[1:], path + (name,))
            elif word not in listed:
                listed.append(word)

    for name in names:
        add(name, ())
    return listed


def named(name):
    """The packages that the group `name` names itself."""
    return [w for w in groups()[name][2] if not w.startswith("@")]


def brought():
    """The groups that other groups bring in."""
    return {w[1:] for _, _, words in groups().values() for w in words
            if w.startswith("@")}


# How the documents show a command that needs root: a block of its own
# that begins with AS_ROOT, then one that begins with WITH_SUDO, whose
# command is the same with sudo in front of each of its commands (sudo()).
AS_ROOT = "# as root"
WITH_SUDO = "# or, as a user who has sudo"


def sudo(command):
    """The command as a user who has sudo types it: each of the commands
    that && joins, with sudo in front."""
    return " && ".join("sudo " + part for part in command.split(" && "))


def line(names, with_sudo=False):
    """The line that installs the groups `names`, as root pastes it, or as
    a user who has sudo does (with_sudo): it first adds to dpkg the
    architectures of their packages that are another architecture's
    (NAME:ARCH), then installs them without what they only recommend."""
    listed = packages(names)
    added = sorted({p.partition(":")[2] for p in listed} - {""})
    made = ("".join("dpkg --add-architecture %s && " % arch
                    for arch in added) +
            "apt-get update && apt-get install -y --no-install-recommends " +
            " ".join(listed))
    return sudo(made) if with_sudo else made


def line_of(package, beside=None, with_sudo=False):
    """The line of the group that names `package`, or, for a package whose
    own group has no line of its own (mandoc, wine64), of the group that
    names `beside` and brings `package` too."""
    for name in groups():
        if (beside or package) in named(name):
            if package not in packages([name]):
                break
            return line([name], with_sudo)
    raise Fault("no group of %s names %s and brings %s"
                % (relative(PACKAGES), beside or package, package))


def of_release(release):
    """The groups that the Debian release `release` has."""
    return [name for name, (first, last, _) in groups().items()
            if first <= release and (last is None or release <= last)]


def needs(name):
    """The groups whose packages the cross build of the preset `name`
    needs: its compiler's, and for a .deb, the foreign libraries."""
    for arch in cross():
        if name == preset(arch):
            return [compiler_group(arch)]
        if arch["DEB"] == "ON" and name == deb_preset(arch):
            return [compiler_group(arch), "foreign"]
    raise Fault("no toolchain file makes the preset %s" % name)


def emulators():
    """(name, qemu) for each Linux package's architecture, the name as the
    package's name gives it: linux-ARCH for an archive, deb-ARCH for a
    .deb."""
    return [(kind + arch[fact], arch["QEMU"]) for arch in architectures()
            for kind, fact in (("linux-", "ARCH"), ("deb-", "DEB_ARCH"))
            if kind == "linux-" or arch["DEB"] == "ON"]


def main(args):
    command, *rest = args or [""]
    try:
        groups()
        if command == "packages" and rest:
            print("\n".join(packages(rest)))
        elif command == "line" and rest:
            print(line(rest))
        elif command == "groups" and len(rest) == 1 and rest[0].isdigit():
            print("\n".join(of_release(int(rest[0]))))
        elif command == "needs" and len(rest) == 1:
            print("\n".join(needs(rest[0])))
        elif args == ["emulators"]:
            print("\n".join("%s %s" % pair for pair in emulators()))
        elif args != ["check"]:
            print(__doc__.split("\n\n")[1], file=sys.stderr)
            return 2
    except Fault as fault:
        print("tools/facts.py: %s" % fault, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
