#!/usr/bin/env python3
"""What po4a's translations in TOP/po/ro/ need where a reader would see its
output: each sentence of a manual page's text on a line of its own, as
mdoc wants it (mandoc warns of a new sentence within a line), and each
paragraph of prose of a package's text filled at 76 characters, as many
words to a line as fit (po4a ends no line with a full stop).

    python3 po/finish.py TOP
"""

import glob
import os
import re
import sys
import textwrap

for path in glob.glob(os.path.join(glob.escape(sys.argv[1]), "po", "*", "*.*")):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    if path.endswith(".txt"):
        text = "\n\n".join(p if re.search(r"^ ", p, re.M) else textwrap.fill(
            " ".join(p.split()), 76, break_long_words=False,
            break_on_hyphens=False) + "\n" * p.endswith("\n")
            for p in text.split("\n\n"))
    elif path.endswith(".1"):
        out, prose, literal = [], [], False
        for line in text.split("\n") + [None]:
            if line is not None and not literal and line[:1] not in ".'":
                prose.append(line)
                continue
            if prose:
                out += [s.strip() for s in re.sub(
                    r"([.!?][)\"']*) +(?=(.))", lambda m: m[1] + (
                        "\n" if m[2].isupper() else " "),
                    " ".join(prose)).split("\n")]
                prose = []
            if line is not None:
                literal = (literal or line.startswith(".Bd -literal")) and \
                    not line.startswith(".Ed")
                out.append(line)
        text = "\n".join(out)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
