"""The groups of .ci/packages, the one home of the Debian packages that
each task needs, and the line that installs a group, as the documents show
it and as cmake/install-line.cmake makes it.

Each line of .ci/packages is a group: its name, the releases that have it
(FIRST or FIRST-LAST), then its words: a package (NAME or NAME:ARCH), a
group that it brings in (@GROUP), or a package that apt must not install
(NAME-), which no line names.
"""

import os


def groups(root):
    """{name: [its words]} of the groups of ROOT/.ci/packages, in order."""
    found = {}
    with open(os.path.join(root, ".ci", "packages")) as f:
        for line in f:
            if line.strip() and not line.startswith("#"):
                name, _, *words = line.split()
                found[name] = words
    return found


def packages(groups, name):
    """The packages of the group `name`, with those of the groups that it
    brings in, each once, in order."""
    found = []
    for word in groups[name]:
        for p in (packages(groups, word[1:]) if word.startswith("@")
                  else [] if word.endswith("-") else [word]):
            if p not in found:
                found.append(p)
    return found


def line(groups, name):
    """The line that installs the group `name`: it first adds to dpkg the
    architectures of its packages that are another architecture's
    (NAME:ARCH), then installs them without what they only recommend."""
    names = packages(groups, name)
    archs = sorted({p.split(":")[1] for p in names if ":" in p})
    return "".join("dpkg --add-architecture %s && " % a for a in archs) + \
        "apt-get update && apt-get install -y --no-install-recommends " + \
        " ".join(names)
