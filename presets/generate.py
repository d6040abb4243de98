#!/usr/bin/env python3
"""The presets of the cross builds, the documents' tables of the Linux
architectures and install lines, and the install lines of the build's
messages, made from the facts that tools/facts.py reads: the toolchain
files, toolchains/linux-ARCH.cmake, the one list of the architectures, and
tools/debian-packages.

    python3 presets/generate.py
        Write presets/cross.json and cmake/install-lines.cmake, and fill
        each block of the documents (README.md, docs/*.md) that lies
        between a line <!-- generated: NAME --> and a line <!-- end
        generated -->, both indented as the block is: NAME is a table of
        the architectures (TABLES, below), or install:GROUP, the install
        line of that group of tools/debian-packages.  Name each file of an
        architecture that MANIFEST does not list.
    python3 presets/generate.py --check
        Write nothing: fail, naming each file, where a committed one is not
        what this would write, or where MANIFEST does not list the file of
        an architecture (git does not track it), which the presets would
        name while the source package lacks it.
    python3 presets/generate.py --packages
        Only the checks of tools/debian-packages and of the toolchain files
        that tools/facts.py makes.

A toolchain file with APARITII_TRIPLE is a cross build, which gets a
linux-<APARITII_ARCH> preset, and a deb-<APARITII_DEB_ARCH> one where
APARITII_DEB is ON; the native one, cmake/linux-x86_64.cmake, has its
presets in presets/release.json and its rows in the tables.  Only Python's
standard library.
"""

import difflib
import glob
import json
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
sys.path.insert(0, os.path.join(ROOT, "tools"))
import facts  # noqa: E402
from facts import Fault  # noqa: E402

PRESETS = os.path.join(HERE, "cross.json")
MANIFEST = os.path.join(ROOT, "MANIFEST")
LINES = os.path.join(ROOT, "cmake", "install-lines.cmake")
BEGIN = re.compile(r"^( *)<!-- generated: (\S+) -->$")
END = "<!-- end generated -->"


# ---- presets/cross.json ----

def presets():
    """presets/cross.json, as JSON data."""
    linux, deb = [], []
    for a in facts.cross():
        words = a["ARCH_WORDS"]
        notes = []
        if a["DEB_ARCH"] != a["ARCH"]:
            notes.append("Debian's " + a["DEB_ARCH"])
        if "ALSO_WORDS" in a:
            notes.append("also " + a["ALSO_WORDS"])
        if notes:
            words += " (%s)" % "; ".join(notes)
        toolchain = "${sourceDir}/" + a["FILE"]
        linux.append((facts.preset(a), {
            "inherits": "linux-cross",
            "displayName": "The release for Linux on %s, static, "
                           "cross-built, tested under qemu" % words,
            "toolchainFile": toolchain}))
        if a["DEB"] == "ON":
            d = a["DEB_ARCH"]
            deb.append((facts.deb_preset(a), {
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


def said(text):
    """Each word of what a command says (APARITII_UNAME, APARITII_DPKG_ALSO),
    in code, with its note."""
    shown = []
    for entry in text.split(";"):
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


def byte_order(a):
    return a["ELF_DATA"].replace(" ", "-")


def pointers(a):
    return a["ELF_CLASS"].replace("ELF", "") + "-bit"


# What the other architectures may differ from the native one in, which
# the tests could otherwise take from it unawares: how the list of
# differences says it, with the fact and how the table shows it.
APART = (("`char` is", "it is", "a `char` of another sign",
          lambda a: a["CHAR"]),
         ("bytes are", "they are", "another byte order", byte_order),
         ("pointers are", "they are", "pointers of another size", pointers))


def differences(archs):
    """Where, between them, the other architectures differ from the native
    one, an item each of APART: or that none does, and so no test tries
    it."""
    native, *others = archs
    items = []
    for what, again, untried, show in APART:
        apart = [a for a in others if show(a) != show(native)]
        if apart:
            items.append("- %s %s on %s, where on %s %s %s;" % (
                what, listing(sorted({show(a) for a in apart})),
                listing([code("linux-" + a["ARCH"]) for a in apart]),
                native["ARCH_WORDS"], again, show(native)))
        else:
            items.append("- %s %s on every one, as on %s: no test tries "
                         "%s;" % (what, show(native), native["ARCH_WORDS"],
                                  untried))
    items[-1] = items[-1][:-1] + "."
    return items


TABLES = {
    # Which file to take, by what a machine says of itself.
    "architectures": lambda archs: table(
        ["`uname -m`", "`dpkg --print-architecture`", "archive", "`.deb`"],
        [[said(a["UNAME"]), ", ".join([code(a["DEB_ARCH"])] + (
            [said(a["DPKG_ALSO"])] if "DPKG_ALSO" in a else [])),
          code("linux-" + a["ARCH"]),
          (code(a["DEB_ARCH"]) + (
              " (it refuses a CPU older than ARMv%s)" % a["DEB_ARM_ARCH"]
              if "DEB_ARM_ARCH" in a else "")) if a["DEB"] == "ON"
          else "none"]
         for a in archs]),
    # Where, between them, the others differ from the native one.
    "differences": differences,
    # What each architecture's program is tested on, and how it differs.
    "tested-architectures": lambda archs: table(
        ["archive", "Debian", "qemu CPU model, the oldest it must run on",
         "`char`", "bytes", "pointers", "static PIE"],
        [[code("linux-" + a["ARCH"]), a["DEB_ARCH"], cpus(a), a["CHAR"],
          byte_order(a), pointers(a),
          "yes" if a["PIE"] == "ON" else "no"]
         for a in archs]),
}


def block(name, archs):
    """The lines of the generated block name: a table of TABLES, or
    install:GROUP, the install line of a group of tools/debian-packages,
    as root pastes it, and then as a user who has sudo does, a block
    each."""
    if name.startswith("install:"):
        group = [name.partition(":")[2]]
        return ["```sh", facts.AS_ROOT, facts.line(group), "```", "",
                "```sh", facts.WITH_SUDO, facts.line(group, True), "```"]
    if name not in TABLES:
        raise Fault("no table is named %s (the names: %s, install:GROUP)"
                    % (name, ", ".join(sorted(TABLES))))
    return [""] + TABLES[name](archs) + [""]


def documents():
    found = [os.path.join(ROOT, "README.md")]
    found += sorted(glob.glob(os.path.join(glob.escape(ROOT), "docs",
                                           "*.md")))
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
                indent, name = begin.groups()
                try:
                    out += [(indent + made).rstrip()
                            for made in block(name, archs)]
                except Fault as fault:
                    raise Fault("%s:%d: %s" % (os.path.relpath(path, ROOT),
                                               number, fault))
        elif line == indent + END:
            out.append(line)
            name = None
        elif begin:
            raise Fault("%s:%d: a generated block begins inside another"
                        % (os.path.relpath(path, ROOT), number))
    if name is not None:
        raise Fault("%s: the block generated: %s has no line %s"
                    % (os.path.relpath(path, ROOT), name, END))
    return "\n".join(out)


def install_lines():
    """cmake/install-lines.cmake, for the messages of a build that lacks a
    tool (cmake/install-line.cmake)."""
    lines = ["# Made by python3 presets/generate.py from tools/debian-packages,"
             " for",
             "# cmake/install-line.cmake: for each package that a group "
             "names, its group,",
             "# APARITII_GROUP_<package>; for each group, the packages "
             "that its line",
             "# installs, APARITII_PACKAGES_<group>, and the line, as root "
             "types it,",
             "# APARITII_LINE_<group>, and as a user who has sudo does, "
             "APARITII_SUDO_LINE_<group>."]
    for name in facts.groups():
        lines += ["set(APARITII_GROUP_%s %s)" % (package, name)
                  for package in facts.named(name)]
    for name in facts.groups():
        lines += ["set(APARITII_PACKAGES_%s %s)"
                  % (name, " ".join(facts.packages([name]))),
                  'set(APARITII_LINE_%s "%s")' % (name, facts.line([name])),
                  'set(APARITII_SUDO_LINE_%s "%s")'
                  % (name, facts.line([name], True))]
    return "\n".join(lines) + "\n"


def untracked():
    """The files of the architectures that MANIFEST, the list of the files
    that git tracks and the source package holds, does not list: the
    presets would name them, and the source package lack them."""
    with open(MANIFEST, encoding="utf-8") as f:
        listed = set(f.read().split("\n"))
    return [a["FILE"] for a in facts.architectures()
            if a["FILE"] not in listed]


def outputs():
    """{path: the text that belongs there}."""
    archs = facts.architectures()
    made = {PRESETS: json.dumps(presets(), indent=2,
                                ensure_ascii=False) + "\n",
            LINES: install_lines()}
    for path in documents():
        made[path] = filled(path, archs)
    return made


def main(args):
    try:
        if args == ["--packages"]:
            facts.groups()
            return 0
        if args not in ([], ["--check"]):
            print(__doc__.split("\n\n")[1], file=sys.stderr)
            return 2
        made = outputs()
        unlisted = untracked()
    except Fault as fault:
        print("presets/generate.py: %s" % fault, file=sys.stderr)
        return 1
    for name in unlisted:
        print("presets/generate.py: %s is not in MANIFEST: the presets name "
              "it, and a source package would lack it; git add it, then git "
              "ls-files > MANIFEST" % name, file=sys.stderr)
    stale = []
    for path, text in made.items():
        committed = None
        if os.path.exists(path):
            with open(path, encoding="utf-8") as f:
                committed = f.read()
        if committed == text:
            continue
        name = os.path.relpath(path, ROOT)
        if args == ["--check"]:
            stale.append(name)
            sys.stderr.writelines(difflib.unified_diff(
                (committed or "").splitlines(True), text.splitlines(True),
                name + " (committed)", name + " (made from the facts)"))
        else:
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
            print("wrote " + name)
    if stale:
        print("\nnot what python3 presets/generate.py makes from "
              "toolchains/linux-*.cmake and tools/debian-packages: %s; run "
              "it, and commit what it writes" % ", ".join(stale),
              file=sys.stderr)
    return 1 if stale or (unlisted and args == ["--check"]) else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
