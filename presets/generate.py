#!/usr/bin/env python3
"""The presets and the tables of the Linux architectures, made from their
toolchain files, toolchains/linux-ARCH.cmake, the one list of them.

    python3 presets/generate.py
        Write presets/cross.json, and fill each block of the documents
        (README.md, docs/*.md) that lies between a line
        <!-- generated: NAME --> and a line <!-- end generated -->: NAME
        is a table of the architectures (TABLES, below), or install:GROUP,
        the install line of that group of .ci/packages.
    python3 presets/generate.py --check
        Write nothing: fail, naming each file, where a committed one is not
        what this would write.
    python3 presets/generate.py --packages
        Fail where .ci/packages and the toolchain files disagree: each
        cross compiler, g++-<APARITII_TRIPLE>, is in a group; the group
        foreign holds the C and C++ libraries of each architecture that
        gets a .deb, and of no other.

A toolchain file with APARITII_TRIPLE is a cross build, which gets a
linux-<APARITII_ARCH> preset, and a deb-<APARITII_DEB_ARCH> one where
APARITII_DEB is ON; linux-x86_64.cmake, the native one, has its presets in
presets/release.json and its rows in the tables.  Only Python's standard
library.
"""

import difflib
import glob
import json
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
PRESETS = os.path.join(HERE, "cross.json")
# The libraries of an architecture that a .deb of it is built and tested
# with, which the group foreign of .ci/packages installs.
LIBRARIES = ("libc6", "libstdc++6")
BEGIN = re.compile(r"^<!-- generated: (\S+) -->$")
END = "<!-- end generated -->"


class Fault(Exception):
    pass


def facts(path):
    """The set(APARITII_... VALUE) lines of a toolchain file, as
    {NAME: VALUE} without the prefix, VALUE unquoted."""
    found = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            m = re.match(r"set\(APARITII_(\w+) (.*)\)$", line.rstrip("\n"))
            if not m:
                continue
            value = m.group(2)
            if value.startswith('"') and value.endswith('"'):
                value = value[1:-1]
            elif value.startswith("[[") and value.endswith("]]"):
                value = value[2:-2]
            found[m.group(1)] = value
    return found


def architectures():
    """The facts of each Linux architecture: the native one first, then
    the cross builds in the order of their files' names."""
    archs = []
    for path in sorted(glob.glob(os.path.join(ROOT, "toolchains",
                                              "linux-*.cmake"))):
        arch = facts(path)
        if "ARCH" not in arch:
            continue  # linux-cross.cmake, the part that they share
        name = os.path.relpath(path, ROOT)
        arch["FILE"] = name
        needed = ["ARCH", "ARCH_WORDS", "DEB_ARCH", "DEB", "UNAME", "CPUS",
                  "ELF_CLASS", "ELF_DATA", "CHAR", "PIE"]
        for fact in needed:
            if fact not in arch:
                raise Fault("%s sets no APARITII_%s" % (name, fact))
        if name != "toolchains/linux-%s.cmake" % arch["ARCH"]:
            raise Fault("%s sets APARITII_ARCH %s: its name must be "
                        "linux-<APARITII_ARCH>.cmake" % (name, arch["ARCH"]))
        for fact in ("DEB", "PIE"):
            if arch[fact] not in ("ON", "OFF"):
                raise Fault("%s: APARITII_%s is ON or OFF" % (name, fact))
        if arch["CHAR"] not in ("signed", "unsigned"):
            raise Fault("%s: APARITII_CHAR is signed or unsigned" % name)
        words = arch.get("CPU_WORDS")
        if words is not None and (len(words.split(";")) !=
                                  len(arch["CPUS"].split(";"))):
            raise Fault("%s: APARITII_CPU_WORDS has one entry for each of "
                        "APARITII_CPUS" % name)
        archs.append(arch)
    archs.sort(key=lambda a: "TRIPLE" in a)
    if not archs or "TRIPLE" in archs[0]:
        raise Fault("toolchains/ has no native Linux file (one without "
                    "APARITII_TRIPLE)")
    return archs


def cross(archs):
    return [a for a in archs if "TRIPLE" in a]


def debs(archs):
    return [a for a in cross(archs) if a["DEB"] == "ON"]


# ---- presets/cross.json ----

def presets(archs):
    """presets/cross.json, as JSON data."""
    linux, deb = [], []
    for a in cross(archs):
        words = a["ARCH_WORDS"]
        notes = []
        if a["DEB_ARCH"] != a["ARCH"]:
            notes.append("Debian's " + a["DEB_ARCH"])
        if "ALSO_WORDS" in a:
            notes.append("also " + a["ALSO_WORDS"])
        if notes:
            words += " (%s)" % "; ".join(notes)
        toolchain = "${sourceDir}/" + a["FILE"]
        linux.append(("linux-" + a["ARCH"], {
            "inherits": "linux-cross",
            "displayName": "The release for Linux on %s, static, "
                           "cross-built, tested under qemu" % words,
            "toolchainFile": toolchain}))
        if a["DEB"] == "ON":
            d = a["DEB_ARCH"]
            deb.append(("deb-" + d, {
                "inherits": "deb",
                "displayName": "The Debian package for %s, cross-built, "
                               "linked dynamically, its Depends from "
                               "Debian's %s libraries, tested under qemu"
                               % (d, d),
                "toolchainFile": toolchain}))
    each = linux + deb
    return {
        "version": 6,
        "include": ["release.json"],
        "configurePresets": [{
            "name": "linux-cross",
            "hidden": True,
            "inherits": "release",
            "displayName": "The release, cross-built with Debian's cross "
                           "compiler, tested under qemu on the "
                           "architecture's oldest CPU",
        }] + [dict(name=name, **fields) for name, fields in each],
        "buildPresets": [{"name": name, "configurePreset": name}
                         for name, _ in each],
        "testPresets": [{"name": name, "inherits": "base",
                         "configurePreset": name} for name, _ in each],
        "packagePresets": [{"name": name, "configurePreset": name}
                           for name, _ in each],
        "workflowPresets": [{"name": name, "steps": [
            {"type": kind, "name": name}
            for kind in ("configure", "build", "test", "package")]}
            for name, _ in each],
    }


# ---- the documents' tables ----

def code(text):
    return "`%s`" % text


def listing(items):
    """A, B, and C."""
    if len(items) < 3:
        return ", and ".join(items)
    return ", ".join(items[:-1]) + ", and " + items[-1]


def uname(a):
    """Each word that uname -m says, in code, with its note."""
    shown = []
    for entry in a["UNAME"].split(";"):
        word, _, note = entry.partition(" ")
        shown.append(code(word) + (" " + note if note else ""))
    return ", ".join(shown)


def model(text):
    """A qemu CPU model as the table shows it: a long list of features is
    counted, not written out."""
    name, *features = text.split(",")
    if len(features) <= 3:
        return code(text)
    how = "turned off" if all(f.endswith("=off") for f in features) \
        else "set"
    return "%s with %d of its features %s" % (code(name), len(features), how)


def cpus(a):
    """The models of the oldest CPUs, each with its words."""
    models = a["CPUS"].split(";")
    words = a.get("CPU_WORDS", ";" * (len(models) - 1)).split(";")
    shown = []
    for models_of, said in zip(models, words):
        first, *others = models_of.split("|")
        text = model(first) + (" (%s)" % said if said else "")
        for other in others:
            # The features that the first model sets and the other does
            # not: a qemu that does not know them takes the other.
            unknown = [f.split("=")[0] for f in first.split(",")[1:]
                       if f not in other.split(",")[1:]]
            text += ", or %s where qemu knows no %s" % (
                model(other), listing([code(f) for f in unknown]) or
                code(first))
        shown.append(text)
    return listing(shown)


def table(header, rows):
    lines = ["| " + " | ".join(header) + " |",
             "|" + "---|" * len(header)]
    lines += ["| " + " | ".join(row) + " |" for row in rows]
    return lines


TABLES = {
    # Which file to take, by what a machine says of itself.
    "architectures": lambda archs: table(
        ["`uname -m`", "`dpkg --print-architecture`", "archive", "`.deb`"],
        [[uname(a), code(a["DEB_ARCH"]), code("linux-" + a["ARCH"]),
          code(a["DEB_ARCH"]) if a["DEB"] == "ON" else "none"]
         for a in archs]),
    # What each architecture's program is tested on, and how it differs.
    "tested-architectures": lambda archs: table(
        ["archive", "Debian", "qemu CPU model, the oldest it must run on",
         "`char`", "bytes", "pointers", "static PIE"],
        [[code("linux-" + a["ARCH"]), a["DEB_ARCH"], cpus(a), a["CHAR"],
          a["ELF_DATA"].replace(" ", "-"),
          a["ELF_CLASS"].replace("ELF", "") + "-bit",
          "yes" if a["PIE"] == "ON" else "no"]
         for a in archs]),
}


def install_line(name):
    """The block that installs the group name of .ci/packages, as a user
    pastes it: the architectures of its packages of another architecture
    (NAME:ARCH) added first."""
    named = groups()
    if name not in named:
        raise Fault("no group of .ci/packages is named " + name)

    def packages(group):
        return [p for word in named[group]
                for p in (packages(word[1:]) if word.startswith("@")
                          else [word])]

    listed = packages(name)
    added = sorted({p.partition(":")[2] for p in listed} - {""})
    return ["```sh", "".join("dpkg --add-architecture %s && " % arch
                             for arch in added) +
            "apt-get update && apt-get install -y --no-install-recommends " +
            " ".join(listed), "```"]


def block(name, archs):
    """The lines of the generated block name: a table of TABLES, or
    install:GROUP, the install line of a group of .ci/packages."""
    if name.startswith("install:"):
        return install_line(name.partition(":")[2])
    if name not in TABLES:
        raise Fault("no table is named %s (the names: %s, install:GROUP)"
                    % (name, ", ".join(sorted(TABLES))))
    return [""] + TABLES[name](archs) + [""]


def documents():
    found = [os.path.join(ROOT, "README.md")]
    found += sorted(glob.glob(os.path.join(ROOT, "docs", "*.md")))
    return [path for path in found if os.path.exists(path)]


def filled(path, archs):
    """The document at path, with each generated block made again."""
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    out, name = [], None
    for number, line in enumerate(lines, 1):
        begin = BEGIN.match(line)
        if name is None:
            out.append(line)
            if begin:
                name = begin.group(1)
                try:
                    out += block(name, archs)
                except Fault as fault:
                    raise Fault("%s:%d: %s" % (os.path.relpath(path, ROOT),
                                               number, fault))
        elif line == END:
            out.append(line)
            name = None
        elif begin:
            raise Fault("%s:%d: a generated block begins inside another"
                        % (os.path.relpath(path, ROOT), number))
    if name is not None:
        raise Fault("%s: the block generated: %s has no line %s"
                    % (os.path.relpath(path, ROOT), name, END))
    return "\n".join(out)


def outputs():
    """{path: the text that belongs there}."""
    archs = architectures()
    made = {PRESETS: json.dumps(presets(archs), indent=2,
                                ensure_ascii=False) + "\n"}
    for path in documents():
        made[path] = filled(path, archs)
    return made


# ---- .ci/packages ----

def groups():
    """{group: [its packages, as written]} of .ci/packages."""
    found = {}
    with open(os.path.join(ROOT, ".ci", "packages"), encoding="utf-8") as f:
        for line in f:
            words = line.split("#", 1)[0].split()
            if words:
                found[words[0]] = words[2:]
    return found


def package_faults():
    archs = architectures()
    named = groups()
    faults = []
    for a in cross(archs):
        compiler = "g++-" + a["TRIPLE"]
        if not any(compiler in names for names in named.values()):
            faults.append("%s: no group of .ci/packages names its compiler, "
                          "%s" % (a["FILE"], compiler))
    foreign = named.get("foreign", [])
    for a in debs(archs):
        for library in LIBRARIES:
            package = "%s:%s" % (library, a["DEB_ARCH"])
            if package not in foreign:
                faults.append("%s: its .deb needs %s, which the group "
                              "foreign of .ci/packages does not name"
                              % (a["FILE"], package))
    wanted = {a["DEB_ARCH"] for a in debs(archs)}
    for package in foreign:
        arch = package.partition(":")[2]
        if arch and arch not in wanted:
            faults.append(".ci/packages: the group foreign names %s, but no "
                          "toolchain file gives %s a .deb (APARITII_DEB ON)"
                          % (package, arch))
    return faults


def main(args):
    try:
        if args == ["--packages"]:
            faults = package_faults()
            for fault in faults:
                print(fault, file=sys.stderr)
            return 1 if faults else 0
        if args not in ([], ["--check"]):
            print(__doc__.split("\n\n")[1], file=sys.stderr)
            return 2
        made = outputs()
    except Fault as fault:
        print("presets/generate.py: %s" % fault, file=sys.stderr)
        return 1
    stale = []
    for path, text in made.items():
        with open(path, encoding="utf-8") as f:
            committed = f.read()
        if committed == text:
            continue
        name = os.path.relpath(path, ROOT)
        if args == ["--check"]:
            stale.append(name)
            sys.stderr.writelines(difflib.unified_diff(
                committed.splitlines(True), text.splitlines(True),
                name + " (committed)", name + " (made from toolchains/)"))
        else:
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
            print("wrote " + name)
    if stale:
        print("\nnot what python3 presets/generate.py makes from "
              "toolchains/linux-*.cmake: %s; run it, and commit what it "
              "writes" % ", ".join(stale), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
