#!/usr/bin/env python3
"""The notices and licences of the libraries linked into a static program,
read from the toolchain that linked it, and the program's own terms.

    notices.py MAP TOP PROGRAM TEXT SPDX --terms FILE --title T --name N
                 --version V --epoch E --preset P [--dpkg-query Q] [--crlf]

MAP is the linker's map of the program (-Wl,-Map): every archive that the
link took a member from and every object file that it loaded by an
absolute path, such as the C library's start files, is a library's file;
dpkg -S names the Debian package of each, or none, for a file that no
package holds (a C library of the user's own, linked again).  PROGRAM is
the program's path in the package's top folder TOP, as the package holds
it, stripped.  TEXT gets a summary of the libraries (each with its licence
and its sources), what the GNU LGPL asks where the GNU C Library is among
them, then each package's copyright file and each common licence
(/usr/share/common-licenses) that those refer to.  SPDX gets the same facts
as an SPDX 2.3 JSON document: the program N at version V, with its
checksum and the licence that FILE, its terms, names, statically linking
each library, each generated from its Debian sources; created at
SOURCE_DATE_EPOCH, else E.  P is the preset that links the program again
from the source package.  T is the first line of TEXT, whose lines end in
CR LF with --crlf, after a byte-order mark where it holds a letter beyond
ASCII.  Both are the same bytes for the same toolchain and program.
"""

import argparse
import hashlib
import json
import os
import re
import subprocess
import sys
import textwrap
import time
import uuid

LICENSES = "/usr/share/common-licenses"
RULE = "=" * 72
# A copyright file that is not machine-readable (glibc's and GCC's are
# not) is read for the grants below, each a grant that such a file makes
# in its words (a pattern of them, whatever their line breaks): (the
# grant, the licence that it grants as SPDX names it, whether the package
# holds code under other terms too).  For that rest, and for a file that
# makes none of these grants, the file itself is the licence, as a
# LicenseRef- whose text it is.  glibc's file says its grant of "most of
# the GNU C library"; GCC's, which quotes glibc's grant for the parts of
# libquadmath that came from glibc, gives the runtime libraries' grant to
# libgcc and libstdc++ and other terms to others of its libraries, which
# libgcc's package holds too (libasan, libbacktrace, libquadmath).
GRANTS = (
    (r"Most of the GNU C library is under the following copyright: "
     r"Copyright \(C\) [^*]*?The GNU C Library is free software; you can "
     r"redistribute it and/or modify it under the terms of the GNU Lesser "
     r"General Public License as published by the Free Software "
     r"Foundation; either version 2\.1 of the License, or \(at your "
     r"option\) any later version\.",
     "LGPL-2.1-or-later", True),
    (r"The following runtime libraries are licensed under the terms of the "
     r"GNU General Public License \(v3 or later\) with version 3\.1 of the "
     r"GCC Runtime Library Exception",
     "GPL-3.0-or-later WITH GCC-exception-3.1", True),
)
# The version of a common licence whose text names none: Debian's
# Artistic is Perl's, with its clause 8 on aggregation.
UNVERSIONED = {"Artistic": "version 1.0, Perl's (SPDX: Artistic-1.0-Perl)"}
# The short names of a machine-readable copyright file (DEP-5) that are
# SPDX identifiers as they stand, but for case; the GNU licences, Expat and
# BSD-N-clause are translated below, and any other name is a LicenseRef-.
SAME = {name.lower(): name for name in (
    "Apache-2.0", "Artistic-2.0", "CC0-1.0", "ISC", "MPL-1.1", "MPL-2.0",
    "Zlib", "ZPL-2.0", "ZPL-2.1")}


def run(*command):
    return subprocess.run(command, capture_output=True, text=True,
                          check=True).stdout


def taken(map_text):
    """The libraries' files that the link took: {path: [members]}, an
    object file's members empty.  ld translates the headings of its map
    into the builder's language, so none is read: only a line that names
    an archive's member at its start (the list of the members taken; a
    member named further on is indented) and the loader's LOAD lines.  The
    program's own objects are named relative to its build; the libraries'
    files, by absolute paths, which may hold blanks."""
    files = {}
    for line in map_text.splitlines():
        found = re.match(r"(/.+?\.a)\(([^()]+)\)(\s|$)", line)
        if found:
            files.setdefault(found.group(1), []).append(found.group(2))
        found = re.match(r"LOAD (/.+\.o)$", line)
        if found:
            files.setdefault(found.group(1), [])
    return files


def owner(path, dpkg_query):
    """The Debian package that holds `path`, as dpkg -S names it (with
    its architecture where it may be installed for several), or None."""
    for candidate in (os.path.realpath(path), os.path.normpath(path)):
        done = subprocess.run([dpkg_query, "-S", candidate],
                              capture_output=True, text=True)
        if done.returncode == 0:
            # "NAME: PATH", or "NAME:ARCH: PATH" for a package that can be
            # installed for several architectures at once.
            return done.stdout.split(": ")[0]
    return None


def sources(found):
    """The Debian sources of a package whose code it holds: the source
    that built it, and those that its Built-Using names whose code it
    holds.  Built-Using names each source that went into the package: a
    cross toolchain's package is a build of one of them, versioned as that
    source with a suffix of its own (libc6-dev-arm64-cross 2.36-8cross1 of
    glibc 2.36-8, libstdc++-12-dev-arm64-cross 12.2.0-14cross1 of gcc-12
    12.2.0-14), and that one's code it holds.  The others only built it:
    binutils' assembler and linker, and the gcc-12 that compiled glibc,
    put no code of their own in the C library's archives (its libc.a
    shares no member with libgcc.a), and linux gave it the kernel's
    headers, the interface of its system calls."""
    named = [(found["source:Package"], found["source:Version"])]
    for name, version in re.findall(r"([^\s,()]+) \(= ([^)]+)\)",
                                    found["Built-Using"]):
        rest = found["Version"][len(version):]
        if (found["Version"].startswith(version) and not rest[:1].isdigit()
                and (name, version) not in named):
            named.append((name, version))
    return named


def words(text):
    return " ".join(text.split())


def ref_id(*parts):
    return "LicenseRef-" + re.sub(r"[^A-Za-z0-9.]+", "-", "-".join(parts))


def dep5_name(name):
    """The SPDX identifier of a short name of DEP-5, or None."""
    gnu = re.fullmatch(r"(AGPL|GPL|LGPL|GFDL)-(\d+(?:\.\d+)?)(\+?)", name,
                       re.I)
    if gnu:
        version = gnu.group(2) if "." in gnu.group(2) else gnu.group(2) + ".0"
        return "%s-%s-%s" % (gnu.group(1).upper(), version,
                             "or-later" if gnu.group(3) else "only")
    if name.lower() == "expat":
        return "MIT"
    bsd = re.fullmatch(r"BSD-([234])-clause", name, re.I)
    if bsd:
        return "BSD-%s-Clause" % bsd.group(1)
    return SAME.get(name.lower())


def dep5(package, text):
    """The licence that a machine-readable copyright file declares: every
    licence of its License fields, all together, each short name as SPDX
    names it or as a LicenseRef- with the text that the file gives it.
    (expression, {LicenseRef-: (name, text)})."""
    stanzas = []
    for paragraph in re.split(r"\n[ \t]*\n", text.strip("\n")):
        fields, key = {}, None
        for line in paragraph.split("\n"):
            if line[:1] in (" ", "\t") and key:
                fields[key].append("" if line.strip() == "." else line[1:])
            elif ":" in line:
                key, _, value = line.partition(":")
                key = key.strip().lower()
                fields[key] = [value.strip()]
        stanzas.append(fields)
    # The text of each short name: its own License paragraph, else the
    # body of the first License field that gives it one.
    bodies = {}
    for fields in sorted(stanzas, key=lambda f: "files" in f):
        if "license" in fields and len(fields["license"]) > 1:
            bodies.setdefault(fields["license"][0].lower(),
                              "\n".join(fields["license"][1:]).strip("\n"))
    refs, terms = {}, []

    def as_spdx(clause):
        name = dep5_name(clause)
        if name:
            return name
        ref = ref_id(package, clause)
        refs[ref] = (clause, bodies.get(clause.lower(), text))
        return ref

    for fields in stanzas:
        if "files" not in fields or not fields.get("license", [""])[0]:
            continue
        parts = []
        for part in re.split(r"\s*,\s*", fields["license"][0]):
            # "A with X exception" is a licence of its own, as SPDX has
            # no identifier for most such exceptions.
            part = re.sub(r"(\S+) with (\S+) exception",
                          lambda m: m.group(0).replace(" ", "_"), part)
            tokens = [{"or": "OR", "and": "AND"}.get(t.lower()) or
                      as_spdx(t.replace("_", " ")) for t in part.split()]
            parts.append(" ".join(tokens))
        expression = " AND ".join("(%s)" % p if " " in p and len(parts) > 1
                                  else p for p in parts)
        if expression not in terms:
            terms.append(expression)
    return " AND ".join("(%s)" % t if " OR " in t and len(terms) > 1 else t
                        for t in terms), refs


def declared(package, text):
    """The licence that a package's copyright file declares, as an SPDX
    expression, and the LicenseRef-s that it names, with their texts."""
    if re.match(r"Format: \S*copyright-format", text):
        return dep5(package, text)
    granted = [(licence, most) for grant, licence, most in GRANTS
               if re.search(grant, words(text))]
    own = ref_id(package, "copyright")
    refs = {own: ("the copyright file of %s" % package, text)}
    if not granted:
        return own, refs
    expression = " AND ".join(licence if len(granted) == 1 else
                              "(%s)" % licence for licence, _ in granted)
    if any(most for _, most in granted):
        return "%s AND %s" % (expression, own), refs
    return expression, {}


def facts(qualified, dpkg_query):
    fields = ("Package", "Version", "Architecture", "source:Package",
              "source:Version", "Built-Using")
    values = run(dpkg_query, "-W", "-f",
                 "\t".join("${%s}" % f for f in fields), qualified).split("\t")
    found = dict(zip(fields, values))
    package = found["Package"]
    copyright_file = "/usr/share/doc/%s/copyright" % package
    with open(copyright_file, encoding="utf-8") as f:
        copyright_text = f.read()
    licence, refs = declared(package, copyright_text)
    return {"name": package, "version": found["Version"],
            "arch": found["Architecture"], "sources": sources(found),
            "copyright_file": copyright_file, "copyright": copyright_text,
            "licence": licence, "refs": refs,
            "licenses": sorted({re.sub(r"[.,;:)]+$", "", name) for name in
                                re.findall(re.escape(LICENSES) +
                                           r"/([A-Za-z0-9.+_-]+)",
                                           copyright_text)})}


def terms(path):
    """The program's terms: (the SPDX expression of their field
    SPDX-License-Identifier, {LicenseRef-: (name, text)}, their Copyright
    lines).  A LicenseRef- that the field names has the file's text: for
    no licence granted, the field names such a one, as SPDX 2.3 gives
    NONE in a declared licence to a package that holds no licence
    information whatsoever, and NOASSERTION to a field not looked into or
    left empty on purpose, while the file says what holds: no licence."""
    with open(path, encoding="utf-8") as f:
        text = f.read()
    field = re.findall(r"^SPDX-License-Identifier: *(.+?) *$", text, re.M)
    if len(field) != 1:
        sys.exit("%s: not one SPDX-License-Identifier line" % path)
    refs = {ref: ("the terms of the program, %s" % os.path.basename(path),
                  text)
            for ref in re.findall(r"LicenseRef-[A-Za-z0-9.-]+", field[0])}
    holders = [line for line in text.splitlines()
               if line.startswith("Copyright")]
    return field[0], refs, "\n".join(holders) or "NOASSERTION"


def title(path):
    """The name and version of a common licence, as its text gives them
    in its first lines, or UNVERSIONED where it names no version."""
    with open(path, encoding="utf-8") as f:
        lines = [line.strip() for line in f if line.strip()][:2]
    name = lines[0]
    if len(lines) > 1 and lines[1].startswith("Version"):
        name += ", " + lines[1]
    elif os.path.basename(path) in UNVERSIONED:
        name += ", " + UNVERSIONED[os.path.basename(path)]
    return name


def paragraph(text):
    return textwrap.fill(text, 72)


def lgpl(packages, args, source_package):
    """What the GNU LGPL asks of whoever passes on a program linked with
    the GNU C Library, and the means that the release gives for it."""
    libc = [p for p in packages if "glibc" in dict(p["sources"])]
    named = " ".join("%s=%s" % source for p in libc for source in p["sources"])
    items = [
        "those terms permit the user to modify the program for their own "
        "use, and reverse engineering for debugging such modifications;",
        "the program comes with a prominent notice that the library is in "
        "it and is under the LGPL, and with a copy of the LGPL: this file "
        "is that notice, and holds that copy;",
        "the library's complete source, of the version named above, is "
        "given with the program, or offered in writing, valid for at least "
        "three years, or made available from the same place as the "
        "program.  These are Debian's source packages that built it, which "
        "apt fetches into the current folder, where it has deb-src lines "
        "for the Debian release that built the program:",
        "the work that uses the library goes with it, as object code or as "
        "source, so that the user can change the library and link the "
        "program again: here, the source package of aparitii, %s, which "
        "the same place gives.  Unpacked, it links the program with the C "
        "library in a folder of the user's choice, one that holds its "
        "libc.a, libm.a and start files (crt1.o, rcrt1.o, crti.o, crtn.o), "
        "with the toolchain that built this one, by this command in its "
        "top folder, which makes build/%s/aparitii:" % (source_package,
                                                        args.preset)]
    commands = {2: "apt-get source --download-only --only-source " + named,
                3: "cmake --preset %s -DAPARITII_C_LIBRARY=/path/to/lib && "
                   "cmake --build --preset %s" % (args.preset, args.preset)}
    out = [RULE, "What the GNU LGPL asks of whoever passes this program on",
           RULE, "", paragraph(
               "This program holds the GNU C Library (glibc), from the "
               "Debian package%s %s.  Most of the library is under the GNU "
               "Lesser General Public License, version 2.1 or later, whose "
               "text is below.  Its section 6 lets a program linked with the "
               "library be passed on under terms of its owner's choice only "
               "where:" % ("s" if len(libc) > 1 else "", " and ".join(
                   "%s %s, built from %s" % (p["name"], p["version"], " and ".join(
                       "%s %s" % s for s in p["sources"])) for p in libc))), ""]
    for number, item in enumerate(items):
        out += [textwrap.fill(item, 72, initial_indent="- ",
                              subsequent_indent="  "), ""]
        if number in commands:
            out += ["    " + commands[number], ""]
    out += [paragraph(
        "The terms of aparitii are in LICENCE, at the top of this package.  "
        "Until they permit what the first point asks, and the library's "
        "source and the source package of aparitii are given beside the "
        "program in one of the ways that the third point allows, the "
        "program is not to be passed on."), ""]
    return out


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    for name in ("map", "top", "program", "text", "spdx"):
        parser.add_argument(name)
    for name in ("terms", "title", "name", "version", "preset"):
        parser.add_argument("--" + name, required=True)
    parser.add_argument("--epoch", type=int, required=True)
    parser.add_argument("--dpkg-query", default="dpkg-query")
    parser.add_argument("--crlf", action="store_true")
    args = parser.parse_args()
    with open(args.map, encoding="utf-8", errors="replace") as f:
        files = taken(f.read())
    if not files:
        sys.exit("%s names no library's file" % args.map)
    packages, foreign = {}, []
    for path, members in sorted(files.items()):
        counted = " (%d members)" % len(members) if members else ""
        qualified = owner(path, args.dpkg_query)
        if not qualified:
            foreign.append(path + counted)
            continue
        name = qualified.split(":")[0]
        if name not in packages:
            packages[name] = facts(qualified, args.dpkg_query)
            packages[name]["files"] = []
        packages[name]["files"].append(os.path.basename(path) + counted)
    packages = list(packages.values())
    source_package = "%s-%s.tar.gz" % (args.name, args.version)

    # The common licences, each once, under the names that the copyright
    # files use for it.
    licenses = {}
    for package in packages:
        for name in package["licenses"]:
            path = os.path.join(LICENSES, name)
            if os.path.isfile(path):
                licenses.setdefault(os.path.realpath(path), set()).add(name)

    glibc = any("glibc" in dict(p["sources"]) for p in packages)
    text = [args.title, "", paragraph(
        "The program is linked statically: it holds code of the libraries "
        "below, from the Debian packages of the toolchain that built it.  "
        "First each of them, with the files of it that the link took, its "
        "licence as SPDX names it, and the Debian sources that it was built "
        "from; %sthen each package's copyright file, and the common "
        "licences that those refer to." % (
            "then what the GNU LGPL asks of whoever passes the program on; "
            if glibc else "")), ""]
    for package in packages:
        text += ["%s %s (%s)" % (package["name"], package["version"],
                                 package["arch"]),
                 textwrap.fill("taken into the program: " +
                               ", ".join(package["files"]), 72,
                               initial_indent="    ",
                               subsequent_indent="      "),
                 textwrap.fill("licence: " + package["licence"], 72,
                               initial_indent="    ",
                               subsequent_indent="      ",
                               break_on_hyphens=False),
                 "    sources: " + ", ".join("%s %s" % s
                                             for s in package["sources"]),
                 ""]
    if foreign:
        text += [paragraph(
            "Not from a Debian package: no package holds these files (dpkg "
            "-S), so their notices and licences are not known here, and are "
            "for whoever linked them in to give, with, where they are the "
            "GNU C Library, what its licence, the GNU LGPL, asks of whoever "
            "passes the program on:")]
        text += ["    " + path for path in foreign] + [""]
    if glibc:
        text += lgpl(packages, args, source_package)
    for package in packages:
        text += [RULE, "%s %s (%s), built from %s" % (
                     package["name"], package["version"], package["arch"],
                     " and ".join("%s %s" % s for s in package["sources"])),
                 "Its copyright file, %s:" % package["copyright_file"],
                 RULE, "", package["copyright"].rstrip("\n"), ""]
    for path, names in sorted(licenses.items()):
        with open(path, encoding="utf-8") as f:
            body = f.read()
        shown = [name if os.path.join(LICENSES, name) == path else
                 "%s, a link to %s" % (name, os.path.basename(path))
                 for name in sorted(names, key=lambda n: (
                     os.path.join(LICENSES, n) != path, n))]
        text += [RULE, "%s/%s: %s" % (LICENSES, ", and ".join(shown),
                                      title(path)),
                 "which the copyright files above refer to", RULE, "",
                 body.rstrip("\n"), ""]
    written = "\n".join(text).rstrip("\n") + "\n"
    with open(args.text, "w", encoding="utf-8-sig" if args.crlf and not
              written.isascii() else "utf-8",
              newline="\r\n" if args.crlf else "\n") as f:
        f.write(written)

    def spdx_id(kind, *parts):
        return "SPDXRef-%s-%s" % (kind, re.sub(r"[^A-Za-z0-9.]+", "-",
                                              "-".join(parts)))

    with open(os.path.join(args.top, args.program), "rb") as f:
        program_bytes = f.read()
    licence, extracted, holders = terms(args.terms)
    program = {"SPDXID": spdx_id("Package", args.name),
               "name": args.name, "versionInfo": args.version,
               "packageFileName": args.program,
               "checksums": [{"algorithm": algorithm.upper(),
                              "checksumValue": hashlib.new(
                                  algorithm, program_bytes).hexdigest()}
                             for algorithm in ("sha1", "sha256")],
               "primaryPackagePurpose": "APPLICATION",
               "supplier": "NOASSERTION",
               "downloadLocation": "NOASSERTION", "filesAnalyzed": False,
               "licenseConcluded": "NOASSERTION",
               "licenseDeclared": licence,
               "licenseComments": "As its terms, %s in this package, "
                                  "declare it." % os.path.basename(
                                      args.terms),
               "copyrightText": holders}
    described, relationships, origins = [], [], {}
    for package in packages:
        extracted.update(package["refs"])
        element = {
            "SPDXID": spdx_id("Package", package["name"]),
            "name": package["name"],
            "versionInfo": package["version"],
            "supplier": "Organization: Debian",
            "primaryPackagePurpose": "LIBRARY",
            "downloadLocation": "NOASSERTION",
            "filesAnalyzed": False,
            "licenseConcluded": "NOASSERTION",
            "licenseDeclared": package["licence"],
            "licenseComments": "As its copyright file, %s, declares it; "
                               "that file is in the text beside this "
                               "document." % package["copyright_file"],
            "copyrightText": "NOASSERTION",
            "comment": "Taken into the program: " +
                       ", ".join(package["files"]),
            "externalRefs": [{
                "referenceCategory": "PACKAGE-MANAGER",
                "referenceType": "purl",
                "referenceLocator": "pkg:deb/debian/%s@%s?arch=%s" % (
                    package["name"], package["version"], package["arch"])}]}
        described.append(element)
        relationships.append((program["SPDXID"], "STATIC_LINK",
                              element["SPDXID"]))
        for name, version in package["sources"]:
            origin = origins.setdefault((name, version), {
                "SPDXID": spdx_id("Source", name, version),
                "name": name, "versionInfo": version,
                "supplier": "Organization: Debian",
                "primaryPackagePurpose": "SOURCE",
                "downloadLocation": "NOASSERTION", "filesAnalyzed": False,
                "licenseConcluded": "NOASSERTION",
                "licenseDeclared": "NOASSERTION",
                "licenseComments": "The source package's own copyright "
                                   "file is not read here: it holds more "
                                   "than the libraries built from it.",
                "copyrightText": "NOASSERTION",
                "externalRefs": [{
                    "referenceCategory": "PACKAGE-MANAGER",
                    "referenceType": "purl",
                    "referenceLocator": "pkg:deb/debian/%s@%s?arch=source"
                                        % (name, version)}]})
            relationships.append((element["SPDXID"], "GENERATED_FROM",
                                  origin["SPDXID"]))
    if foreign:
        element = {"SPDXID": spdx_id("Files", "not-from-Debian"),
                   "name": "files that no Debian package holds",
                   "supplier": "NOASSERTION",
                   "primaryPackagePurpose": "LIBRARY",
                   "downloadLocation": "NOASSERTION", "filesAnalyzed": False,
                   "licenseConcluded": "NOASSERTION",
                   "licenseDeclared": "NOASSERTION",
                   "licenseComments": "No package holds them (dpkg -S): "
                                      "their licence is not known here.",
                   "copyrightText": "NOASSERTION",
                   "comment": "Taken into the program: " + ", ".join(foreign)}
        described.append(element)
        relationships.append((program["SPDXID"], "STATIC_LINK",
                              element["SPDXID"]))
    elements = [program] + described + list(origins.values())
    infos = [{"licenseId": ref, "name": name, "extractedText": body}
             for ref, (name, body) in sorted(extracted.items())]
    content = json.dumps([elements, infos], sort_keys=True)
    document = {
        "spdxVersion": "SPDX-2.3",
        "dataLicense": "CC0-1.0",
        "SPDXID": "SPDXRef-DOCUMENT",
        "name": args.title,
        # A name for this document alone, made from what it says.
        "documentNamespace": "urn:uuid:%s" % uuid.uuid5(uuid.NAMESPACE_OID,
                                                        content),
        "creationInfo": {
            "created": time.strftime("%Y-%m-%dT%H:%M:%SZ", time.gmtime(
                int(os.environ.get("SOURCE_DATE_EPOCH", args.epoch)))),
            "creators": ["Tool: notices.py of %s %s" % (args.name,
                                                        args.version)]},
        "packages": elements,
        "hasExtractedLicensingInfos": infos,
        "relationships": [
            {"spdxElementId": "SPDXRef-DOCUMENT",
             "relationshipType": "DESCRIBES",
             "relatedSpdxElement": program["SPDXID"]}] + [
            {"spdxElementId": a, "relationshipType": kind,
             "relatedSpdxElement": b} for a, kind, b in relationships]}
    with open(args.spdx, "w", encoding="utf-8", newline="\n") as f:
        json.dump(document, f, indent=2, sort_keys=True)
        f.write("\n")


if __name__ == "__main__":
    main()
