"""The documents of the project: the README and each page of docs/, and
their Romanian, the learners' pages that po4a makes (po/po4a.cfg):
CITESTE.md and each page of docs/ro/; and the texts of the program, which
they quote."""

import os
import re

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(
    os.path.abspath(__file__))))


def pages(folder):
    """The Markdown files of a folder of the sources, from the top, sorted."""
    return sorted(folder + "/" + name
                  for name in os.listdir(os.path.join(ROOT, folder))
                  if name.endswith(".md"))


def documents():
    """{path from the top of the sources: text} of README.md and of each
    docs/*.md, the README first, then CITESTE.md and each docs/ro/*.md."""
    names = (["README.md"] + pages("docs") + ["CITESTE.md"] +
             pages("docs/ro"))
    texts = {}
    for name in names:
        with open(os.path.join(ROOT, name), encoding="utf-8") as f:
            texts[name] = f.read()
    return texts


def program_texts():
    """What the program writes: the string literals of main.cpp."""
    with open(os.path.join(ROOT, "main.cpp"), encoding="utf-8") as f:
        return {t.strip() for t in re.findall(r'"([^"\\\n]{4,})"', f.read())}
