"""A check that cannot run here, for want of a tool or of what the machine
offers, is skipped on a developer's machine, with the reason, and fails in
CI (CI=true), where every check must run.  The test files share it:

    sys.path.insert(0, os.path.join(os.path.dirname(
        os.path.abspath(__file__)), "helpers"))
    from skips import need, unavailable
"""

import os
import shutil
import unittest


def unavailable(why):
    """A skip of what cannot be done here, and why: a failure in CI."""
    if os.environ.get("CI") == "true":
        raise AssertionError(why + ", which CI needs")
    raise unittest.SkipTest(why)


def need(path, what):
    """The tool at `path` (a name on PATH, or a path), or unavailable()
    naming `what`."""
    found = path and shutil.which(path)
    if not found:
        unavailable("no %s here (%s)" % (what, path or "not given"))
    return found
