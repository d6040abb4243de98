#!/usr/bin/python3
"""The notices of the libraries in a static program, for its package:
INTO/libraries.txt, from notices.txt and lgpl.txt, and INTO/NAME.spdx.json,
an SPDX 2.3 document of the same facts.

    notices.py MAP TOP EPOCH --program P --into INTO --name NAME
               --version V --system S [--relink COMMAND] [--crlf]

Each archive that the linker's map MAP names a member of, and each object
file that it loaded by an absolute path, is a library's file, of the
Debian package that dpkg -S names, or of none.  TOP is the package's
folder, with the program P and the program's terms, LICENCE (LICENCE.txt
in a zip).  EPOCH is the documents' time, S what the program is for, and
COMMAND links it again from the source package.  Debian's own Python runs
it, with python3-debian, which reads machine-readable copyright files.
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

from debian.copyright import Copyright

HERE = os.path.dirname(os.path.abspath(__file__))
LICENSES = "/usr/share/common-licenses"
RULE = "=" * 72
# glibc's and GCC's copyright files are not machine-readable: the grant
# that each makes of the library as a whole, in its words, and the licence
# granted.  Each gives parts of its package other terms, for which the
# file stands, as a LicenseRef-.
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
# The folders of the sources that MinGW-w64's machine-readable copyright
# file names that a link takes files of: the C runtime and winpthreads
# (libpthread.a), not its headers, tools or tests.  Of another package's
# machine-readable file (glibc's, from Debian 13), the grant of Files: *,
# and the file itself for the parts that it gives other terms.
LINKED = {r"mingw-w64-\S+-dev": (
    "mingw-w64-crt/", "mingw-w64-libraries/winpthreads/src/",
    "mingw-w64-libraries/winpthreads/include/")}
SPDX = {"expat": "MIT", "ZPL-2.1": "ZPL-2.1", "ISC": "ISC",
        "BSD-3-clause": "BSD-3-Clause", "BSD-2-clause": "BSD-2-Clause"}
# The version of a common licence whose text names none.
UNVERSIONED = {"Artistic": "version 1.0, Perl's (SPDX: Artistic-1.0-Perl)"}


def ref(*parts):
    return "LicenseRef-" + re.sub(r"[^A-Za-z0-9.]+", "-", "-".join(parts))


def gnu(name):
    """The SPDX identifier of a GNU licence by its Debian name (LGPL-2.1+,
    GPL-2), or None."""
    m = re.fullmatch(r"((?:A|L)?GPL)-(\d)(\.\d)?(\+?)", name)
    return m and "%s-%s%s-%s" % (m[1], m[2], m[3] or ".0",
                                 "or-later" if m[4] else "only")


def declared(package, text):
    """The licence that a copyright file declares of what a link takes of
    its package, as an SPDX expression, and the LicenseRef-s that it
    names: {id: (name, text)}."""
    own = ref(package, "copyright")
    if not text.startswith("Format:"):
        return " AND ".join([licence for grant, licence in GRANTS if re.search(
            grant, " ".join(text.split()))] + [own]), {own: (
                "the copyright file of " + package, text)}
    dep5 = Copyright(text.splitlines(True))
    bodies = {p.license.synopsis: p.license.text
              for p in dep5.all_license_paragraphs()}
    linked = [f for pattern, folders in LINKED.items()
              if re.fullmatch(pattern, package) for f in folders]
    terms, refs = [], {}
    for p in dep5.all_files_paragraphs():
        if any(fnmatch.fnmatch(f + "x", g) or g.startswith(f)
               for g in p.files for f in linked) or (
                   not linked and p.files == ("*",)):
            words = [w.upper() if w in ("and", "or") else SPDX.get(w) or
                     gnu(w) or ref(package, w)
                     for w in p.license.synopsis.split()]
            refs.update((ref(package, w), (w, p.license.text or bodies.get(
                w) or text)) for w in p.license.synopsis.split()
                if ref(package, w) in words)
            terms += [" ".join(words)] * (" ".join(words) not in terms)
    if not linked:
        terms.append(own)
        refs[own] = ("the copyright file of " + package, text)
    return " AND ".join("(%s)" % t if " " in t else t for t in terms), refs


def library(qualified):
    """What dpkg says of a package, and the Debian sources whose code it
    holds: that which built it, and each of its Built-Using of which its
    version is a build (a cross toolchain's libc6-dev-arm64-cross
    2.36-8cross1 of glibc 2.36-8); the others only built it (binutils)."""
    fields = ("Package", "Version", "Architecture", "source:Package",
              "source:Version", "Built-Using")
    found = dict(zip(fields, subprocess.run(
        ["dpkg-query", "-W", "-f", "\t".join("${%s}" % f for f in fields),
         qualified], capture_output=True, text=True, check=True
    ).stdout.split("\t")))
    name, version = found["Package"], found["Version"]
    path = "/usr/share/doc/%s/copyright" % name
    with open(path, encoding="utf-8") as f:
        text = f.read()
    return dict(zip(("licence", "refs"), declared(name, text)), name=name,
                version=version, arch=found["Architecture"], path=path,
                copyright=text, files=[], sources=[
                    (found["source:Package"], found["source:Version"])] + [
                    (s, v) for s, v in re.findall(
                        r"([^\s,()]+) \(= ([^)]+)\)", found["Built-Using"])
                    if version.startswith(v) and
                    not version[len(v):][:1].isdigit()])


def owner(path):
    """The package that holds `path` (NAME, or NAME:ARCH), or None."""
    for candidate in (os.path.realpath(path), os.path.normpath(path)):
        done = subprocess.run(["dpkg-query", "-S", candidate],
                              capture_output=True, text=True)
        if done.returncode == 0:
            return done.stdout.split(": ")[0]
    return None


def built(p):
    return "%s %s, built from %s" % (p["name"], p["version"], " and ".join(
        "%s %s" % s for s in p["sources"]))


def indented(words):
    return textwrap.fill(words, 72, initial_indent="    ",
                         subsequent_indent="      ", break_on_hyphens=False)


def text(args, libraries, foreign):
    with open(os.path.join(HERE, "notices.txt"), encoding="utf-8") as f:
        out = [f.read().format(title=args.title)]
    for p in libraries:
        out += ["%s %s (%s)" % (p["name"], p["version"], p["arch"]),
                indented("taken into the program: " + ", ".join(p["files"])),
                indented("licence: " + p["licence"]),
                "    sources: " + ", ".join("%s %s" % s for s in p["sources"]),
                ""]
    if foreign:
        out += [textwrap.fill(
            "Not from a Debian package: no package holds these files (dpkg "
            "-S), so their notices and licences are for whoever linked them "
            "in to give, with, where they are the GNU C Library, what the "
            "GNU LGPL asks of whoever passes the program on:", 72)] + [
            "    " + f for f in foreign] + [""]
    glibc = [p for p in libraries if "glibc" in dict(p["sources"])]
    if glibc:
        with open(os.path.join(HERE, "lgpl.txt"), encoding="utf-8") as f:
            out += [f.read().format(
                glibc="\n".join("    " + built(p) for p in glibc),
                sources=" ".join("%s=%s" % s for p in glibc
                                 for s in p["sources"]),
                relink=args.relink)]
    common = {}
    for p in libraries:
        out += [RULE, built(p), "Its copyright file, %s:" % p["path"], RULE,
                "", p["copyright"].rstrip("\n"), ""]
        for name in re.findall(re.escape(LICENSES) +
                               r"/([A-Za-z0-9+_-]+(?:\.[0-9]+)*)",
                               p["copyright"]):
            path = os.path.join(LICENSES, name)
            if os.path.isfile(path):
                common.setdefault(os.path.realpath(path), set()).add(name)
    for path, names in sorted(common.items()):
        with open(path, encoding="utf-8") as f:
            body = f.read()
        first, second = [line.strip() for line in body.splitlines()
                         if line.strip()][:2]
        version = second if second.startswith("Version") else UNVERSIONED.get(
            os.path.basename(path))
        shown = [n if LICENSES + "/" + n == path else "%s, a link to %s" % (
            n, os.path.basename(path)) for n in sorted(names, key=lambda n: (
                LICENSES + "/" + n != path, n))]
        out += [RULE, "%s/%s: %s" % (LICENSES, ", and ".join(shown), ", ".join(
            filter(None, (first, version)))),
            "which the copyright files above refer to", RULE, "",
            body.rstrip("\n"), ""]
    return "\n".join(out).rstrip("\n") + "\n"


def document(args, libraries, foreign, terms):
    """The SPDX 2.3 document: the program, with its checksums and the
    licence that its terms name, STATIC_LINKs each library, which is
    GENERATED_FROM its sources."""
    with open(terms, encoding="utf-8-sig") as f:
        text = f.read().replace("\r\n", "\n")
    field = re.findall(r"^SPDX-License-Identifier: *(.+?) *$", text, re.M)
    if len(field) != 1:
        raise SystemExit(terms + ": not one SPDX-License-Identifier line")
    terms = os.path.basename(terms)
    infos = {r: ("the terms of the program, " + terms, text)
             for r in re.findall(r"LicenseRef-[A-Za-z0-9.-]+", field[0])}
    with open(os.path.join(args.top, args.program), "rb") as f:
        program = f.read()
    elements, links = {}, [("SPDXRef-DOCUMENT", "DESCRIBES")]

    def element(kind, name, purpose, version=None, purl=None, ident=None,
                **fields):
        ident = ident or (name + "-" + version if kind == "Source" else name)
        spdx_id = "SPDXRef-%s-%s" % (kind, re.sub(r"[^A-Za-z0-9.]+", "-",
                                                  ident))
        elements.setdefault(spdx_id, dict(dict(
            SPDXID=spdx_id, name=name, primaryPackagePurpose=purpose,
            supplier="Organization: Debian" if version else "NOASSERTION",
            filesAnalyzed=False, downloadLocation="NOASSERTION",
            copyrightText="NOASSERTION", licenseConcluded="NOASSERTION",
            licenseDeclared="NOASSERTION"), **fields, **({
                "versionInfo": version, "externalRefs": [{
                    "referenceCategory": "PACKAGE-MANAGER",
                    "referenceType": "purl", "referenceLocator":
                    "pkg:deb/debian/%s@%s?arch=%s" % (name, version, purl)}]}
                if version else {})))
        links[-1] += (spdx_id,)
        return spdx_id

    described = element(
        "Package", args.name, "APPLICATION", packageFileName=args.program,
        licenseDeclared=field[0], licenseComments="As its terms, %s in this "
        "package, declare it." % terms, copyrightText="\n".join(
            line for line in text.splitlines() if line.startswith(
                "Copyright")) or "NOASSERTION", checksums=[{
                    "algorithm": a.upper(), "checksumValue": hashlib.new(
                        a, program).hexdigest()} for a in ("sha1", "sha256")])
    elements[described]["versionInfo"] = args.version
    for p in libraries:
        infos.update(p["refs"])
        links.append((described, "STATIC_LINK"))
        lib = element(
            "Package", p["name"], "LIBRARY", p["version"], p["arch"],
            licenseDeclared=p["licence"], licenseComments="As its copyright "
            "file, %s, declares it of what the link took; that file is in "
            "the text beside this document." % p["path"],
            comment="Taken into the program: " + ", ".join(p["files"]))
        for source in p["sources"]:
            links.append((lib, "GENERATED_FROM"))
            element("Source", source[0], "SOURCE", source[1], "source",
                    licenseComments="The source package's own copyright "
                    "file is not read here: it holds more than the "
                    "libraries built from it.")
    if foreign:
        links.append((described, "STATIC_LINK"))
        element("Files", "files that no Debian package holds", "LIBRARY",
                ident="not-from-Debian",
                licenseComments="No package holds them (dpkg -S): their "
                "licence is not known here.",
                comment="Taken into the program: " + ", ".join(foreign))
    infos = [{"licenseId": r, "name": n, "extractedText": body}
             for r, (n, body) in sorted(infos.items())]
    packages = list(elements.values())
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
        "relationships": [{"spdxElementId": a, "relationshipType": kind,
                           "relatedSpdxElement": b} for a, kind, b in links]}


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
    taken = {}
    with open(args.map, encoding="utf-8", errors="replace") as f:
        for line in f:
            found = (re.match(r"(/.+?\.a)\([^()]+\)(\s|$)", line) or
                     re.match(r"LOAD (/.+\.o)$", line))
            if found:
                taken.setdefault(found[1], []).append(found[0][:5] != "LOAD ")
    if not taken:
        raise SystemExit(args.map + " names no library's file")
    libraries, foreign = {}, []
    for path, members in sorted(taken.items()):
        named = os.path.basename(path) + (
            " (%d members)" % len(members) if any(members) else "")
        qualified = owner(path)
        if qualified and qualified.split(":")[0] not in libraries:
            libraries[qualified.split(":")[0]] = library(qualified)
        if qualified:
            libraries[qualified.split(":")[0]]["files"].append(named)
        else:
            foreign.append(os.path.dirname(path) + "/" + named)
    libraries = list(libraries.values())
    into = os.path.join(args.top, args.into)
    os.makedirs(into, exist_ok=True)
    written = text(args, libraries, foreign)
    with open(os.path.join(into, "libraries.txt"), "w", newline="\r\n" if
              args.crlf else "\n", encoding="utf-8-sig" if args.crlf and not
              written.isascii() else "utf-8") as f:
        f.write(written)
    terms = [os.path.join(args.top, n) for n in ("LICENCE", "LICENCE.txt")]
    with open(os.path.join(into, args.name + ".spdx.json"), "w",
              encoding="utf-8", newline="\n") as f:
        json.dump(document(args, libraries, foreign, next(
            t for t in terms if os.path.isfile(t))), f, indent=2,
            sort_keys=True)
        f.write("\n")


if __name__ == "__main__":
    main()
