#!/usr/bin/env python3
"""The notices and licences of the libraries linked into a static program,
read from the toolchain that linked it.

    notices.py MAP TEXT SPDX --title T --name N --version V --epoch E
                 [--dpkg-query P]

MAP is the linker's map of the program (-Wl,-Map); every archive that the
link took a member from and every object file that it loaded from the
system, such as the C library's start files, is a file that dpkg -S names
the Debian package of.  TEXT gets, for each such package: its name and
version, the source package and version that it was built from (for a
cross toolchain's C library, the glibc that its Built-Using names), the
files of it that the link took, its copyright file, and then the text of
each common licence (/usr/share/common-licenses) that those copyright files
refer to.  SPDX gets the same facts as an SPDX 2.3 JSON document, whose
top package is the program, named N at version V, created at
SOURCE_DATE_EPOCH, else E.  T is the first line of
TEXT.  Both are the same bytes for the same toolchain.
"""

import argparse
import json
import os
import re
import subprocess
import sys
import textwrap
import time
import uuid

LICENSES = "/usr/share/common-licenses"
# Where the GNU LGPL is among the licences: what it asks of whoever
# passes the program on, which a package cannot carry.
LGPL = """\
What the GNU LGPL asks of whoever publishes this program

The C library (glibc) linked into this program is mostly under the GNU
Lesser General Public License, version 2.1 or later.  Its section 6 lets a
program linked with the library be passed on under terms of its owner's
choice only where:

- those terms permit the user to modify the program for their own use,
  and reverse engineering for debugging such modifications;
- the program comes with a prominent notice that the library is in it and
  is under the LGPL, and with a copy of the LGPL: this file is that notice
  and holds that copy;
- the library's complete source, of the version named above, is given
  with the program, or offered in writing, valid for at least three years,
  or made available from the same place as the program;
- the user gets the means to link the program again with a modified
  library: here, the source package of aparitii, which builds the program
  static against the C library that its toolchain has (see its README).

aparitii has no licence yet: its owner has not given the terms that the
first point asks for, and has made no offer of the library's source.
Until the owner has given such terms, and the source of the library
above is published beside these archives in one of the ways that the
third point allows, the static archives are not to be published.
"""


def run(*command):
    return subprocess.run(command, capture_output=True, text=True,
                          check=True).stdout


def taken(map_text):
    """The system's files that the link took: {path: [members]}, an
    object file's members empty.  ld translates the headings of its map
    into the builder's language, so none is read: only a line that names
    an archive's member at its start (the list of the members taken; a
    member named further on is indented) and the loader's LOAD lines."""
    files = {}
    for line in map_text.splitlines():
        found = re.match(r"(/\S+\.a)\(([^()]+)\)(\s|$)", line)
        if found:
            files.setdefault(found.group(1), []).append(found.group(2))
        found = re.match(r"LOAD (/\S+\.o)$", line)
        if found and not found.group(1).startswith("/tmp/"):
            files.setdefault(found.group(1), [])
    return files


def owner(path, dpkg_query):
    """The Debian package that holds `path`, as dpkg -S names it (with
    its architecture where it may be installed for several)."""
    for candidate in (os.path.realpath(path), os.path.normpath(path)):
        done = subprocess.run([dpkg_query, "-S", candidate],
                              capture_output=True, text=True)
        if done.returncode == 0:
            # "NAME: PATH", or "NAME:ARCH: PATH" for a package that can be
            # installed for several architectures at once.
            return done.stdout.split(": ")[0]
    sys.exit("%s: no Debian package holds it (dpkg -S)" % path)


def facts(qualified, dpkg_query):
    fields = ("Package", "Version", "Architecture", "source:Package",
              "source:Version", "Built-Using")
    values = run(dpkg_query, "-W", "-f",
                 "\t".join("${%s}" % f for f in fields), qualified).split("\t")
    found = dict(zip(fields, values))
    package = found["Package"]
    source = (found["source:Package"], found["source:Version"])
    # A cross toolchain's C library is built from the glibc that its
    # Built-Using names.
    built = re.search(r"(?:^|,\s*)glibc \(= ([^)]+)\)", found["Built-Using"])
    if built and source[0] != "glibc":
        source = ("glibc", built.group(1))
    copyright_file = "/usr/share/doc/%s/copyright" % package
    with open(copyright_file, encoding="utf-8") as f:
        copyright_text = f.read()
    return {"name": package, "version": found["Version"],
            "arch": found["Architecture"], "source": source[0],
            "source_version": source[1], "copyright_file": copyright_file,
            "copyright": copyright_text,
            "licenses": sorted({re.sub(r"[.,;:)]+$", "", name) for name in
                                re.findall(re.escape(LICENSES) +
                                           r"/([A-Za-z0-9.+_-]+)",
                                           copyright_text)})}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("map")
    parser.add_argument("text")
    parser.add_argument("spdx")
    parser.add_argument("--title", required=True)
    parser.add_argument("--name", required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("--epoch", type=int, required=True)
    parser.add_argument("--dpkg-query", default="dpkg-query")
    args = parser.parse_args()
    with open(args.map, encoding="utf-8", errors="replace") as f:
        files = taken(f.read())
    packages = {}
    for path, members in sorted(files.items()):
        qualified = owner(path, args.dpkg_query)
        name = qualified.split(":")[0]
        if name not in packages:
            packages[name] = facts(qualified, args.dpkg_query)
            packages[name]["files"] = []
        packages[name]["files"].append(
            os.path.basename(path) +
            (" (%d members)" % len(members) if members else ""))
    if not packages:
        sys.exit("%s names no library of the system" % args.map)

    # The common licences, each once, under the names that the copyright
    # files use for it.
    licenses = {}
    for package in packages.values():
        for name in package["licenses"]:
            path = os.path.join(LICENSES, name)
            if os.path.isfile(path):
                licenses.setdefault(os.path.realpath(path), set()).add(name)

    text = [args.title, "", textwrap.fill(
        "The program is linked statically: it holds code of the libraries "
        "below, from the Debian packages of the toolchain that built it, "
        "each named with its version, the source it was built from, the "
        "files of it that the link took and its copyright file; then the "
        "common licences that those refer to.", 72), ""]
    for package in packages.values():
        text += ["=" * 72,
                 "%s %s (%s), built from the source %s %s" % (
                     package["name"], package["version"], package["arch"],
                     package["source"], package["source_version"]),
                 "Taken into the program: " + ", ".join(package["files"]),
                 "Its copyright file, %s:" % package["copyright_file"],
                 "=" * 72, "", package["copyright"].rstrip("\n"), ""]
    for path, names in sorted(licenses.items()):
        with open(path, encoding="utf-8") as f:
            body = f.read()
        text += ["=" * 72, "%s/%s, which the copyright files above refer "
                 "to" % (LICENSES, " and ".join(sorted(names))), "=" * 72,
                 "", body.rstrip("\n"), ""]
    if any(p["source"] == "glibc" for p in packages.values()):
        text += ["=" * 72, LGPL]
    with open(args.text, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(text).rstrip("\n") + "\n")

    def spdx_id(name):
        return "SPDXRef-Package-" + re.sub(r"[^A-Za-z0-9.-]", "-", name)

    described = []
    for package in packages.values():
        described.append({
            "SPDXID": spdx_id(package["name"]),
            "name": package["name"],
            "versionInfo": package["version"],
            "downloadLocation": "NOASSERTION",
            "filesAnalyzed": False,
            "sourceInfo": "built from the Debian source package %s %s" % (
                package["source"], package["source_version"]),
            "licenseConcluded": "NOASSERTION",
            "licenseDeclared": "NOASSERTION",
            "licenseComments": "Its copyright file, %s, is in the text "
                               "beside this document; it refers to %s." % (
                                   package["copyright_file"],
                                   ", ".join(package["licenses"]) or
                                   "no common licence"),
            "copyrightText": "NOASSERTION",
            "comment": "Taken into the program: " +
                       ", ".join(package["files"]),
            "externalRefs": [{
                "referenceCategory": "PACKAGE-MANAGER",
                "referenceType": "purl",
                "referenceLocator": "pkg:deb/debian/%s@%s?arch=%s" % (
                    package["name"], package["version"], package["arch"])}]})
    program = {"SPDXID": "SPDXRef-Package-" + args.name,
               "name": args.name, "versionInfo": args.version,
               "downloadLocation": "NOASSERTION", "filesAnalyzed": False,
               "licenseConcluded": "NOASSERTION",
               "licenseDeclared": "NOASSERTION",
               "copyrightText": "NOASSERTION",
               "comment": "The project has no licence yet."}
    content = json.dumps([program] + described, sort_keys=True)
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
        "packages": [program] + described,
        "relationships": [
            {"spdxElementId": "SPDXRef-DOCUMENT",
             "relationshipType": "DESCRIBES",
             "relatedSpdxElement": program["SPDXID"]}] + [
            {"spdxElementId": p["SPDXID"], "relationshipType": "STATIC_LINK",
             "relatedSpdxElement": program["SPDXID"]} for p in described]}
    with open(args.spdx, "w", encoding="utf-8", newline="\n") as f:
        json.dump(document, f, indent=2, sort_keys=True)
        f.write("\n")


if __name__ == "__main__":
    main()
