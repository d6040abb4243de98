"""A check that cannot run here, for want of a tool or of what the machine
offers, is skipped on a developer's machine, with the reason, and fails in
CI (CI=true), where every check must run.  The test files share it:

    sys.path.insert(0, os.path.join(os.path.dirname(
        os.path.abspath(__file__)), "helpers"))
    from skips import need, unavailable
"""

import os
import shutil
import sys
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


SKIPPED = 77  # the exit status of a test that CTest counts as skipped


def run(case):
    """Runs the tests of the TestCase `case` and exits as CTest reads it: 1
    where one failed, SKIPPED where every one was skipped, else 0."""
    suite = unittest.defaultTestLoader.loadTestsFromTestCase(case)
    exit_with(unittest.TextTestRunner(verbosity=2).run(suite))


def exit_with(result):
    """Exits as CTest reads a unittest result (see run).  A test counts as
    skipped where it was skipped whole, not where some of its subtests
    were: the others ran."""
    if not result.wasSuccessful():
        sys.exit(1)
    whole = [test for test, _ in result.skipped
             if getattr(test, "test_case", None) is None]
    if result.testsRun and len(whole) == result.testsRun:
        sys.exit(SKIPPED)
