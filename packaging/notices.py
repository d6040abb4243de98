#!/usr/bin/python3
"""The notices of the libraries in a static program, for its package:
INTO/libraries.txt, from notices.txt and lgpl.txt, and INTO/NAME.spdx.json,
an SPDX 2.3 document of the same facts.  The link's files are the archives
that its MAP names members of and the objects that it loads by absolute
paths, each of the Debian package that dpkg -S names, or of none.  TOP
holds the PROGRAM and its terms, LICENCE (LICENCE.txt in a zip); EPOCH is
the documents' time, SYSTEM what the program is for, RELINK the command
that links it again.  Debian's own Python runs it, for python3-debian.
"""

import argparse
import fnmatch
import hashlib
import json
import os
import re
import subprocess
import textwrap
import time
import uuid
from pathlib import Path
from types import SimpleNamespace

from debian.copyright import Copyright

HERE = Path(os.path.abspath(__file__)).parent
LICENSES = "/usr/share/common-licenses"
RULE = "=" * 72
INDENTED = textwrap.TextWrapper(72, initial_indent="    ",
                                subsequent_indent="      ",
                                break_on_hyphens=False)
# glibc's and GCC's copyright files are not machine-readable: the grant
# that each makes of the whole library, in its words, and the licence;
# the file stands, as a LicenseRef-, for the parts under other terms.
GRANTS = (
    (r"Most of the GNU C library is under the following copyright: "
     r"Copyright \(C\) [^*]*?The GNU C Library is free software; you can "
     r"redistribute it and/or modify it under the terms of the GNU Lesser "
     r"General Public License as published by the Free Software "
     r"Foundation; either version 2\.1 of the License, or \(at your "
     r"option\) any later version\.", "LGPL-2.1-or-later"),
    (r"The following runtime libraries are licensed under the terms of the "
     r"GNU General Public License \(v3 or later\) with version 3\.1 of the "
     r"GCC Runtime Library Exception",
     "GPL-3.0-or-later WITH GCC-exception-3.1"))
# Of MinGW-w64's machine-readable copyright file, the folders that a link
# takes files of: the C runtime and winpthreads (libpthread.a), not its
# headers, tools or tests.  Of another's (glibc's, from Debian 13), the
# grant of Files: *, and the file itself for the parts under other terms.
MINGW = r"mingw-w64-\S+-dev"
LINKED = ("mingw-w64-crt/", "mingw-w64-libraries/winpthreads/src/",
          "mingw-w64-libraries/winpthreads/include/")
# SPDX's names of Debian's licences, and of the words that join them.
SPDX = {"and": "AND", "or": "OR", "expat": "MIT", "ZPL-2.1": "ZPL-2.1",
        "ISC": "ISC", "BSD-3-clause": "BSD-3-Clause",
        "BSD-2-clause": "BSD-2-Clause"}
# The version of a common licence whose text names none.
UNVERSIONED = {"Artistic": "version 1.0, Perl's (SPDX: Artistic-1.0-Perl)"}


def dashed(prefix, *parts):
    return prefix + re.sub(r"[^A-Za-z0-9.]+", "-", "-".join(parts))


def spdx(package, word):
    """SPDX's name of a word of a Debian licence's (GPL-2+, expat, and), or
    else a LicenseRef- of the package's."""
    m = re.fullmatch(r"((?:A|L)?GPL)-(\d)(\.\d)?(\+?)", word)
    if m:
        return "%s-%s%s-%s" % (m[1], m[2], m[3] or ".0",
                               "or-later" if m[4] else "only")
    return SPDX.get(word) or dashed("LicenseRef-", package, word)


def declared(package, text):
    """The licence that a copyright file declares of what a link takes of
    its package, as an SPDX expression, and the LicenseRef-s that it
    names: {id: (name, text)}."""
    terms, refs, linked = [], {}, ()
    if not text.startswith("Format:"):
        terms = [licence for grant, licence in GRANTS
                 if re.search(grant, " ".join(text.split()))]
    else:
        dep5 = Copyright(text.splitlines(True))
        bodies = {p.license.synopsis: p.license.text
                  for p in dep5.all_license_paragraphs()}
        linked = LINKED if re.fullmatch(MINGW, package) else ()
        for p in dep5.all_files_paragraphs():
            if any(fnmatch.fnmatch(f + "x", g) or g.startswith(f)
                   for g in p.files for f in linked) or (
                       not linked and p.files == ("*",)):
                names = p.license.synopsis.split()
                words = [spdx(package, w) for w in names]
                for w in names:
                    if dashed("LicenseRef-", package, w) in words:
                        refs[dashed("LicenseRef-", package, w)] = (
                            w, p.license.text or bodies.get(w) or text)
                terms.append(("(%s)" if len(words) > 1 else "%s") %
                             " ".join(words))
        terms = list(dict.fromkeys(terms))
    if not linked:
        terms.append(dashed("LicenseRef-", package, "copyright"))
        refs[terms[-1]] = ("the copyright file of " + package, text)
    return " AND ".join(terms), refs


def owner(path):
    """The package that holds `path` (NAME, or NAME:ARCH), or None."""
    for candidate in (os.path.realpath(path), os.path.normpath(path)):
        done = subprocess.run(["dpkg-query", "-S", candidate],
                              capture_output=True, text=True)
        if done.returncode == 0:
            return done.stdout.split(": ")[0]
    return None


def library(qualified, files):
    """What dpkg says of a package, and the Debian sources whose code it
    holds: that which built it, and each of its Built-Using of which its
    version is a build (a cross toolchain's libc6-dev-arm64-cross
    2.36-8cross1 of glibc 2.36-8); the others only built it (binutils)."""
    p = SimpleNamespace(files=files)
    p.name, p.version, p.arch, source, source_version, using = subprocess.run(
        ["dpkg-query", "-W", "-f", "${Package}\t${Version}\t${Architecture}"
         "\t${source:Package}\t${source:Version}\t${Built-Using}", qualified],
        capture_output=True, text=True, check=True).stdout.split("\t")
    p.sources = [(source, source_version)] + [
        (s, v) for s, v in re.findall(r"([^\s,()]+) \(= ([^)]+)\)", using)
        if p.version.startswith(v) and not p.version[len(v):][:1].isdigit()]
    p.built = "%s %s, built from %s" % (p.name, p.version, " and ".join(
        "%s %s" % s for s in p.sources))
    p.path = "/usr/share/doc/%s/copyright" % p.name
    p.copyright = Path(p.path).read_text("utf-8")
    p.licence, p.refs = declared(p.name, p.copyright)
    return p


def text(args, libraries, foreign):
    out = [(HERE / "notices.txt").read_text("utf-8").format(title=args.title)]
    for p in libraries:
        out += ["%s %s (%s)" % (p.name, p.version, p.arch),
                INDENTED.fill("taken into the program: " +
                              ", ".join(p.files)),
                INDENTED.fill("licence: " + p.licence),
                "    sources: " + ", ".join("%s %s" % s for s in p.sources),
                ""]
    if foreign:
        out += [textwrap.fill(
            "Not from a Debian package: no package holds these files (dpkg "
            "-S), so their notices and licences are for whoever linked them "
            "in to give, with, where they are the GNU C Library, what the "
            "GNU LGPL asks of whoever passes the program on:", 72)] + [
            "    " + f for f in foreign] + [""]
    glibc = [p for p in libraries if "glibc" in dict(p.sources)]
    if glibc:
        out.append((HERE / "lgpl.txt").read_text("utf-8").format(
            glibc="\n".join("    " + p.built for p in glibc),
            sources=" ".join("%s=%s" % s for p in glibc for s in p.sources),
            relink=args.relink))
    common = {}  # a common licence's file: (a link to it?, name) of each
    for p in libraries:
        out += [RULE, p.built, "Its copyright file, %s:" % p.path, RULE, "",
                p.copyright.rstrip("\n"), ""]
        for name in re.findall(LICENSES + r"/([A-Za-z0-9+_-]+(?:\.[0-9]+)*)",
                               p.copyright):
            path = os.path.join(LICENSES, name)
            if os.path.isfile(path):
                real = os.path.realpath(path)
                common.setdefault(real, set()).add((path != real, name))
    for path, names in sorted(common.items()):
        body = Path(path).read_text("utf-8")
        first, second = [s.strip() for s in body.splitlines() if s.strip()][:2]
        base = os.path.basename(path)
        if not second.startswith("Version"):
            second = UNVERSIONED.get(base)
        shown = [n + ", a link to " + base if link else n
                 for link, n in sorted(names)]
        out += [RULE, "%s/%s: %s" % (LICENSES, ", and ".join(shown),
                                     ", ".join(filter(None, (first, second)))),
                "which the copyright files above refer to", RULE, "",
                body.rstrip("\n"), ""]
    return "\n".join(out).rstrip("\n") + "\n"


def debian(name, version, arch):
    """The facts of a Debian package, for its element in the document."""
    return dict(name=name, versionInfo=version,
                supplier="Organization: Debian", externalRefs=[{
                    "referenceCategory": "PACKAGE-MANAGER",
                    "referenceType": "purl", "referenceLocator":
                    "pkg:deb/debian/%s@%s?arch=%s" % (name, version, arch)}])


def document(args, libraries, foreign, terms):
    """The SPDX 2.3 document: the program, with its checksums and the
    licence that its terms name, STATIC_LINKs each library, which is
    GENERATED_FROM its sources."""
    text = Path(terms).read_text("utf-8-sig")
    field = re.findall(r"^SPDX-License-Identifier: *(.+?) *$", text, re.M)
    if len(field) != 1:
        raise SystemExit(terms + ": not one SPDX-License-Identifier line")
    terms = os.path.basename(terms)
    infos = {r: ("the terms of the program, " + terms, text)
             for r in re.findall(r"LicenseRef-[A-Za-z0-9.-]+", field[0])}
    with open(os.path.join(args.top, args.program), "rb") as f:
        program = f.read()
    packages, links = {}, []

    def element(by, relation, kind, ident, purpose, comments, **fields):
        """Add an element, which `by` has `relation` to; what it does not
        say, the document does not assert."""
        spdx_id = dashed("SPDXRef-%s-" % kind, ident)
        packages.setdefault(spdx_id, dict(dict(
            supplier="NOASSERTION", filesAnalyzed=False,
            downloadLocation="NOASSERTION", copyrightText="NOASSERTION",
            licenseConcluded="NOASSERTION", licenseDeclared="NOASSERTION"),
            SPDXID=spdx_id, primaryPackagePurpose=purpose,
            licenseComments=comments, **fields))
        links.append({"spdxElementId": by, "relationshipType": relation,
                      "relatedSpdxElement": spdx_id})
        return spdx_id

    described = element(
        "SPDXRef-DOCUMENT", "DESCRIBES", "Package", args.name, "APPLICATION",
        "As its terms, %s in this package, declare it." % terms,
        name=args.name, versionInfo=args.version,
        packageFileName=args.program, licenseDeclared=field[0],
        copyrightText="\n".join(line for line in text.splitlines()
                                if line.startswith("Copyright"))
        or "NOASSERTION", checksums=[{
            "algorithm": a.upper(),
            "checksumValue": hashlib.new(a, program).hexdigest()}
            for a in ("sha1", "sha256")])
    for p in libraries:
        infos.update(p.refs)
        lib = element(
            described, "STATIC_LINK", "Package", p.name, "LIBRARY",
            "As its copyright file, %s, declares it of what the link took; "
            "that file is in the text beside this document." % p.path,
            **debian(p.name, p.version, p.arch), licenseDeclared=p.licence,
            comment="Taken into the program: " + ", ".join(p.files))
        for name, version in p.sources:
            element(lib, "GENERATED_FROM", "Source", name + "-" + version,
                    "SOURCE", "The source package's own copyright file is "
                    "not read here: it holds more than the libraries built "
                    "from it.", **debian(name, version, "source"))
    if foreign:
        element(described, "STATIC_LINK", "Files", "not-from-Debian",
                "LIBRARY", "No package holds them (dpkg -S): their licence "
                "is not known here.",
                name="files that no Debian package holds",
                comment="Taken into the program: " + ", ".join(foreign))
    infos = [{"licenseId": r, "name": n, "extractedText": body}
             for r, (n, body) in sorted(infos.items())]
    packages = list(packages.values())
    return {
        "spdxVersion": "SPDX-2.3", "dataLicense": "CC0-1.0",
        "SPDXID": "SPDXRef-DOCUMENT", "name": args.title,
        # A name for this document alone, made from what it says.
        "documentNamespace": "urn:uuid:%s" % uuid.uuid5(
            uuid.NAMESPACE_OID, json.dumps([packages, infos], sort_keys=True)),
        "creationInfo": {"created": time.strftime(
            "%Y-%m-%dT%H:%M:%SZ", time.gmtime(int(args.epoch))), "creators": [
                "Tool: notices.py of %s %s" % (args.name, args.version)]},
        "packages": packages, "hasExtractedLicensingInfos": infos,
        "relationships": links}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    for name in ("map", "top", "epoch"):
        parser.add_argument(name)
    for name in ("program", "into", "name", "version", "system"):
        parser.add_argument("--" + name, required=True)
    parser.add_argument("--relink")
    parser.add_argument("--crlf", action="store_true")
    args = parser.parse_args()
    args.title = "%s %s for %s: the libraries in its program" % (
        args.name, args.version, args.system)
    taken = {}  # each file's path: how many of its members the link took
    with open(args.map, encoding="utf-8", errors="replace") as f:
        for line in f:
            member = re.match(r"(/.+?\.a)\([^()]+\)(\s|$)", line)
            found = member or re.match(r"LOAD (/.+\.o)$", line)
            if found:
                taken[found[1]] = taken.get(found[1], 0) + bool(member)
    if not taken:
        raise SystemExit(args.map + " names no library's file")
    owners, foreign = {}, []  # a package's name: its qualified name, files
    for path, members in sorted(taken.items()):
        named = os.path.basename(path) + (
            " (%d members)" % members if members else "")
        qualified = owner(path)
        if qualified:
            name = qualified.split(":")[0]
            owners.setdefault(name, (qualified, []))[1].append(named)
        else:
            foreign.append(os.path.dirname(path) + "/" + named)
    libraries = [library(*owned) for owned in owners.values()]
    into = Path(args.top, args.into)
    into.mkdir(parents=True, exist_ok=True)
    written = text(args, libraries, foreign)
    with open(into / "libraries.txt", "w", newline="\r\n" if args.crlf else
              "\n", encoding="utf-8-sig" if args.crlf and not
              written.isascii() else "utf-8") as f:
        f.write(written)
    terms = [os.path.join(args.top, n) for n in ("LICENCE", "LICENCE.txt")]
    with open(into / (args.name + ".spdx.json"), "w", encoding="utf-8") as f:
        json.dump(document(args, libraries, foreign, next(
            t for t in terms if os.path.isfile(t))), f, indent=2,
            sort_keys=True)
        f.write("\n")


if __name__ == "__main__":
    main()
