#!/usr/bin/env python3
"""The licence fields of an SPDX 2.3 document, checked against SPDX's own
lists, with the Debian packages that hold them:

    licences.py DOCUMENT --deprecated FILE

Each licenseDeclared and licenseConcluded of a package is NONE,
NOASSERTION or an SPDX licence expression that python3-license-expression
parses with every identifier known: SPDX's licences and exceptions, and
the LicenseRef-s that the document's hasExtractedLicensingInfos declares,
each with a text.  No identifier is one that SPDX has deprecated (FILE,
node-spdx-license-ids' list of them: LGPL-2.1, and so LGPL-2.1+, which
the parser takes all the same), and every LicenseRef- that the document
declares is named by a field.  Each library that Debian supplies
declares, each as a term of its licence's top-level AND, the licences
that GRANTED gives for its package, none that UNLINKED names for it, and
a LicenseRef- for the rest; a
library that GRANTED does not know is a fault, and so is one whose
licence is NOASSERTION, or whose grants are lost or joined by OR.  It
prints each fault and exits 1 where there is one; run it with a Python
that imports license_expression (Debian's /usr/bin/python3 does, with
python3-license-expression).
"""

import argparse
import json
import re
import sys

import license_expression

# What the Debian copyright files of the libraries that the programs are
# linked with grant them, read from those files: (the package's name, a
# pattern; the licences granted, joined by AND).  Each of these files also
# gives some of its package other terms, which SPDX has no identifier for:
# the licence names a LicenseRef- too.  glibc's grants most of the C
# library the LGPL 2.1 or later; GCC's grants libgcc and libstdc++ the GPL
# 3 or later with the runtime library exception, for the native and cross
# packages and MinGW-w64's, and other terms to libasan, libbacktrace and
# others; MinGW-w64's own gives its runtime and headers, among others,
# ZPL 2.1, Expat and BSD-3-clause.
GRANTED = (
    (r"libc6-dev(-\S+-cross)?", "LGPL-2.1-or-later"),
    (r"lib(gcc|stdc\+\+)-\d+-dev(-\S+-cross)?|g(cc|\+\+)-mingw-w64-\S+",
     "GPL-3.0-or-later WITH GCC-exception-3.1"),
    (r"mingw-w64-\S+-dev", "ZPL-2.1 AND MIT AND BSD-3-Clause"),
)
# What the libraries that a static program holds are under, of what its
# package's copyright file grants its other files: none of MinGW-w64's
# code under a GNU licence (its headers, tools and debian/) is linked in.
UNLINKED = ((r"mingw-w64-\S+-dev", r"\b(A|L)?GPL-"),)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("document")
    parser.add_argument("--deprecated", required=True)
    args = parser.parse_args()
    with open(args.document, encoding="utf-8") as f:
        document = json.load(f)
    with open(args.deprecated, encoding="utf-8") as f:
        deprecated = set(json.load(f))
    faults = []
    declared = {}
    for info in document.get("hasExtractedLicensingInfos", []):
        ref = info.get("licenseId", "")
        if not re.fullmatch(r"LicenseRef-[A-Za-z0-9.-]+", ref):
            faults.append("a LicenseRef- of no valid name: %r" % ref)
        if not info.get("extractedText", "").strip():
            faults.append("%s has no text" % ref)
        declared[ref] = info
    spdx = license_expression.get_spdx_licensing()
    licensing = license_expression.Licensing(
        list(spdx.known_symbols.values()) +
        [license_expression.LicenseSymbol(ref) for ref in declared])
    named = set()
    for package in document.get("packages", []):
        for field in ("licenseDeclared", "licenseConcluded"):
            value = package.get(field)
            where = "%s of %s" % (field, package.get("SPDXID"))
            if value is None:
                faults.append(where + " is missing")
                continue
            if value in ("NONE", "NOASSERTION"):
                continue
            info = licensing.validate(value, strict=True)
            if info.errors:
                faults.append("%s, %r: %s" % (where, value,
                                              "; ".join(info.errors)))
                continue
            # As written: the parser takes LGPL-2.1+ for LGPL-2.1-or-later.
            # A + after an identifier is its "or later", and a deprecated
            # identifier stays one with it.
            words = [w for w in re.split(r"[\s()]+", value)
                     if w and w not in ("AND", "OR", "WITH")]
            named.update(words)
            for word in words:
                if word.rstrip("+") in deprecated:
                    faults.append("%s names %s, which SPDX has deprecated"
                                  % (where, word))
    for package in document.get("packages", []):
        if (package.get("primaryPackagePurpose") != "LIBRARY" or
                package.get("supplier") != "Organization: Debian"):
            continue
        name, value = package.get("name", ""), package.get("licenseDeclared")
        granted = [licensing.parse(licence) for pattern, licence in GRANTED
                   if re.fullmatch(pattern, name)]
        if not granted:
            faults.append("%s: a library of no licence known here" % name)
            continue
        try:
            parsed = licensing.parse(value)
        except license_expression.ExpressionError:
            continue  # said above
        terms = parsed.args if isinstance(parsed, licensing.AND) else (
            [parsed] if parsed is not None else [])
        for grant in granted:
            for term in (grant.args if isinstance(grant, licensing.AND)
                         else [grant]):
                if term not in terms:
                    faults.append("licenseDeclared of %s, %r, does not "
                                  "declare %s" % (name, value, term))
        for pattern, licence in UNLINKED:
            if re.fullmatch(pattern, name) and re.search(licence, value):
                faults.append("licenseDeclared of %s, %r, declares what is "
                              "not linked in" % (name, value))
        if not any(str(term).startswith("LicenseRef-") for term in terms):
            faults.append("licenseDeclared of %s, %r, names no LicenseRef- "
                          "for the rest of its copyright file" % (name, value))
    for ref in sorted(set(declared) - named):
        faults.append("%s is declared, and no licence field names it" % ref)
    for fault in faults:
        print(fault)
    sys.exit(1 if faults else 0)


if __name__ == "__main__":
    main()
