#!/usr/bin/env python3
"""Writes a zip again, its members sorted by name, each recorded as owned
by uid 0 and gid 0 in its Unix extra field (0x7875), with every other
field as it was: the time (0x5455), the mode, the name.

    repack-zip.py ZIP
"""

import os
import struct
import sys
import zipfile

ROOT = struct.pack("<HHBB4sB4s", 0x7875, 11, 1, 4, bytes(4), 4, bytes(4))


def owned_by_root(extra):
    """The extra fields, the Unix one (added where there is none) naming
    uid 0 and gid 0."""
    fields = []
    while extra:
        if len(extra) < 4:
            sys.exit("an extra field cut short")
        kind, size = struct.unpack("<HH", extra[:4])
        if kind != 0x7875:
            fields.append(extra[:4 + size])
        extra = extra[4 + size:]
    return b"".join(fields) + ROOT


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    path = sys.argv[1]
    with zipfile.ZipFile(path) as old, \
            zipfile.ZipFile(path + ".new", "w") as new:
        for info in sorted(old.infolist(), key=lambda i: i.filename):
            copy = zipfile.ZipInfo(info.filename, info.date_time)
            for field in ("create_system", "create_version",
                          "extract_version", "external_attr",
                          "compress_type"):
                setattr(copy, field, getattr(info, field))
            copy.extra = owned_by_root(info.extra)
            new.writestr(copy, old.read(info), compresslevel=9)
    os.replace(path + ".new", path)


if __name__ == "__main__":
    main()
