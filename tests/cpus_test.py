#!/usr/bin/env python3
"""The dialogues of a program on the older CPUs than its toolchain file's
that the programs of its architecture must run on too
(helpers/architectures.py), each under its qemu-user command.

    cpus_test.py ARCH PROGRAM [aparitii_test.py's options]

It exits 0 when they pass and 1 when one fails.  It exits 77, which CTest
counts as skipped, where the architecture names no such CPU, and where
qemu is missing, but in CI (CI=true), where that is 1.
"""

import os
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "helpers"))
from architectures import ARCHITECTURES  # noqa: E402
from skips import SKIPPED  # noqa: E402

arch, program, options = sys.argv[1], sys.argv[2], sys.argv[3:]
if not ARCHITECTURES[arch].cpus:
    print("%s names no CPU beyond its toolchain file's" % arch)
    sys.exit(SKIPPED)
status = 0
for command in ARCHITECTURES[arch].cpus:
    qemu, *cpu = command.split()
    if not shutil.which(qemu):
        print("no %s here (Debian: qemu-user)" % qemu)
        sys.exit(1 if os.environ.get("CI") == "true" else SKIPPED)
    print("### the dialogues under " + command, flush=True)
    status |= subprocess.run(
        [sys.executable, os.path.join(HERE, "aparitii_test.py")] + options +
        ["Dialogues", "--", qemu] + cpu + [program]).returncode
sys.exit(1 if status else 0)
