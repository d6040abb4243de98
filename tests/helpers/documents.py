"""The documents of the project: the README and each page of docs/."""

import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(
    os.path.abspath(__file__))))


def documents():
    """{path from the top of the sources: text} of README.md and of each
    docs/*.md, the README first."""
    names = ["README.md"] + sorted(
        "docs/" + name for name in os.listdir(os.path.join(ROOT, "docs"))
        if name.endswith(".md"))
    texts = {}
    for name in names:
        with open(os.path.join(ROOT, name), encoding="utf-8") as f:
            texts[name] = f.read()
    return texts
