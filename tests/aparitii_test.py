#!/usr/bin/env python3
"""Black-box tests of aparitii.

Every test starts the built program, feeds it standard input and compares
what it writes on standard output, byte for byte, what it writes on
standard error and its exit status.

    aparitii_test.py [--eol lf|crlf] [--timeout S] [unittest args] -- COMMAND...

It exits 0 when the tests pass, 1 when one fails and 77 when all were skipped.

COMMAND starts the program: the executable itself, or an emulator or checker
in front of it (wine64, valgrind).  --eol names the line end of the
platform's text streams; crlf means Windows text streams, which also fold a
typed CR LF into one line end and take Ctrl-Z as the end of input.
Transcripts below are written with "\\n" for a line end, both for what is
typed and for what is expected, and turned into the platform's line end here.
"""

import errno
import os
import re
import select
import signal
import subprocess
import sys
import tempfile
import time
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "helpers"))
from documents import documents  # noqa: E402
from skips import exit_with  # noqa: E402
COMMAND = []
EOL = b"\n"
TIMEOUT = 20.0
WINDOWS = False
GRACE = 5.0  # seconds for the pipes of a program killed at its timeout

PROMPT_TEXT = b"Sirul de caractere: "
PROMPT_CHAR = b"Caracterul cautat: "
PROMPTS = PROMPT_TEXT + PROMPT_CHAR
ABSENT = b"Caracterul nu exista in sir\n"
# The dialogue that the tests of the packages and of the bare systems try
# too: what is typed, and the whole answer.
with open(os.path.join(ROOT, "tests", "dialogue", "typed"), "rb") as f:
    TYPED = f.read()
with open(os.path.join(ROOT, "tests", "dialogue", "answer"), "rb") as f:
    ANSWER = f.read()
READ_ERROR = b"aparitii: read error: "
WRITE_ERROR = b"aparitii: write error: "


# Every byte but NUL and the line feed, in texts of at most 99 bytes.
EVERY_BYTE = bytes(b for b in range(1, 256) if b not in b"\n\x1a") + b"\x1a"
TEXTS_OF_EVERY_BYTE = [EVERY_BYTE[i:i + 99]
                       for i in range(0, len(EVERY_BYTE), 99)]


def found(first, last):
    return (b"Prima aparitie este in pozitia %d\n" % first +
            b"Ultima aparitie este in pozitia %d" % last)


def platform(data):
    """Turn the transcript's line ends into the platform's."""
    return data.replace(b"\n", EOL)


def finish(proc, given=None):
    """proc.communicate(given) within TIMEOUT.  A program that overruns it
    is killed, and its pipes get GRACE seconds more to close, as a helper
    that it started (wine's) may still hold them: no wait is unbounded."""
    try:
        return proc.communicate(given, timeout=TIMEOUT)
    except subprocess.TimeoutExpired:
        proc.kill()
    try:
        proc.communicate(timeout=GRACE)
    except subprocess.TimeoutExpired:
        pass
    raise AssertionError("no answer in %g s: killed" % TIMEOUT)


def run(typed=b"", args=(), **streams):
    """Run the program over pipes with all of its input given at once.

    Returns (stdout, stderr, exit status).  A keyword stdin, stdout or
    preexec_fn replaces the default pipe (for closed or odd streams).
    """
    streams.setdefault("stdin", subprocess.PIPE)
    streams.setdefault("stdout", subprocess.PIPE)
    streams.setdefault("stderr", subprocess.PIPE)
    given = platform(typed) if streams["stdin"] == subprocess.PIPE else None
    for _ in range(2):
        with subprocess.Popen(COMMAND + list(args), **streams) as proc:
            out, err = finish(proc, given)
        # Now and then (3 runs in some 12,000 here, under load) wine ends
        # a run with status 1 before the program has written a byte, on
        # either stream.  The program never ends so: each of its errors is
        # named on standard error.  Such a run is tried once more.
        if not (WINDOWS and proc.returncode == 1 and not out and not err):
            break
        time.sleep(1)
    return out, err, proc.returncode


def read_until(fd, seen, enough, seconds):
    """Read what fd gives, after `seen`, until enough(seen) holds, the
    output ends or `seconds` pass.  Returns (seen, ended).  EIO from a
    pseudo-terminal, once the program has closed its side, is the end."""
    deadline = time.monotonic() + seconds
    while not enough(seen):
        left = deadline - time.monotonic()
        if left <= 0:
            return seen, False
        if not select.select([fd], [], [], left)[0]:
            continue
        try:
            chunk = os.read(fd, 4096)
        except OSError as e:
            if e.errno != errno.EIO:
                raise
            chunk = b""
        if not chunk:
            return seen, True
        seen += chunk
    return seen, False


class ProgramCase(unittest.TestCase):
    def assertRuns(self, answer, typed=b"", **kwargs):
        """Run the program with run(): it writes `answer` (None: unread),
        nothing on standard error, and exits 0.  What it did write there is
        the message of each failure."""
        out, err, status = run(typed, **kwargs)
        said = err.decode(errors="replace")
        if answer is not None:
            self.assertEqual(out, platform(answer), said)
        self.assertEqual(err, b"", said)
        self.assertEqual(status, 0, said)

    def assertFails(self, shown, error, code, typed=b"", **kwargs):
        """Run the program with run(): it writes `shown` (None: unread) and
        exits 1, and standard error holds one line, `error` and the name of
        the errno `code`.  The Windows C runtimes name errors in their own
        words (wine's msvcrt says "Invalid argument" for most): there the
        line has to name one."""
        self.assertFailed(run(typed, **kwargs), shown, error, code)

    def assertFailed(self, ran, shown, error, code):
        """What assertFails checks, of a run's (stdout, stderr, status)."""
        out, err, status = ran
        said = err.decode(errors="replace")
        if shown is not None:
            self.assertEqual(out, platform(shown), said)
        if WINDOWS:
            self.assertRegex(err, b"\\A" + re.escape(error) +
                             b"[^\\r\\n]+\\r\\n\\Z")
        else:
            self.assertEqual(err, error + os.strerror(code).encode() +
                             b"\n")
        self.assertEqual(status, 1, said)


class Dialogues(ProgramCase):
    """Whole dialogues over pipes: typed input, then the exact answer."""

    # (what the case shows, what is typed, what follows the two prompts)
    TABLE = [
        ("several occurrences", TYPED, ANSWER[len(PROMPTS):]),
        ("only at the first char", b"xyz\nx\n", found(1, 1)),
        ("only at the last char", b"abc\nc\n", found(3, 3)),
        ("absent", b"abc\nq\n", ABSENT),
        ("upper case A is not a", b"Ana\na\n", found(3, 3)),
        ("lower case a is not A", b"ana\nA\n", ABSENT),
        ("a blank counts as a position", b"a b\nb\n", found(3, 3)),
        ("positions count bytes, not letters",
         "mașină\nă\n".encode("utf-8"), found(7, 7)),
        ("a line of exactly 99 chars is searched whole",
         b"b" + b"x" * 97 + b"b\nb\n", found(1, 99)),
        ("the 99th char is found",
         b"x" * 98 + b"y\ny\n", found(99, 99)),
        ("the 100th char is not part of the text but the searched char",
         b"a" + b"x" * 98 + b"ab\nz\n", found(1, 1)),
        ("an over-long line whose rest is white space",
         b"x" * 99 + b" \t\n\ny\nx\n", ABSENT),
        ("an over-long line whose rest is white space, char found",
         b"x" * 98 + b"y \t \nx\n", found(1, 98)),
        ("blanks and tabs before the char", b"abc\n \t  b\n", found(2, 2)),
        ("empty lines before the char", b"abc\n\n\n  \n\nc\n", found(3, 3)),
        ("vertical tab, form feed and CR are white space too",
         b"abc\n\v\f\r\nc\n", found(3, 3)),
        ("of two chars typed, the first is searched",
         b"abcb\nba\n", found(2, 4)),
        ("empty first line: no char is read", b"\nabc\nc\n", ABSENT),
        ("empty input", b"", ABSENT),
        ("text then end of input", b"abc", ABSENT),
        ("text, line end, then end of input", b"abc\n", ABSENT),
        ("text, then only white space", b"abc\n \n\t\n", ABSENT),
        ("a CR inside the text counts as a position",
         b"\rab\nb\n", found(3, 3)),
        ("a NUL ends the text for the forward scan",
         b"ab\0cd\nc\n", ABSENT),
        ("a NUL ends the text for the backward scan",
         b"ab\0ab\na\n", found(1, 1)),
        ("the bytes after a NUL on the text's line are read and dropped",
         b"ab\0x\nb\n", found(2, 2)),
        ("a NUL typed as the char is never found", b"abc\n\0\n", ABSENT),
        ("digits and punctuation are chars like any",
         b"1+1=2, 2+2=4\n=\n", found(4, 11)),
        ("a byte above 127 is a char like any",
         b"\xe9t\xe9\n\xe9\n", found(1, 3)),
    ] + [
        # Whatever a read at the end of input may leave in the char, it is
        # in one of these texts, unless it is NUL: together they hold every
        # byte that a text can, with Ctrl-Z, which ends the input on
        # Windows, last.
        ("bytes %02x to %02x, then %s" % (text[0], text[-1], end),
         text + rest, ABSENT)
        for text in TEXTS_OF_EVERY_BYTE
        for end, rest in (("end of input", b""),
                          ("a line end and end of input", b"\n"))
    ]

    def test_table(self):
        for what, typed, answer in self.TABLE:
            with self.subTest(what):
                self.assertRuns(PROMPTS + answer, typed)

    def test_ctrl_z(self):
        """Windows text streams end at Ctrl-Z; elsewhere it is a byte."""
        answer = ABSENT if WINDOWS else found(2, 4)
        self.assertRuns(PROMPTS + answer, b"ab\x1ab\nb\n")


class Keyboard:
    """The program over pipes, answered one prompt at a time."""

    def __init__(self, case):
        self.case = case
        self.seen = b""
        self.proc = subprocess.Popen(COMMAND, stdin=subprocess.PIPE,
                                     stdout=subprocess.PIPE)

    def _read(self, seconds, enough=lambda seen: False):
        """Read output for `seconds` or until `enough`; True at its end."""
        self.seen, ended = read_until(self.proc.stdout.fileno(), self.seen,
                                      enough, seconds)
        return ended

    def expect(self, text):
        """The output so far is `text`, and the program waits for input."""
        want = platform(text)
        ended = self._read(TIMEOUT, lambda seen: len(seen) >= len(want))
        self.case.assertEqual(self.seen, want)
        ended = ended or self._read(0.3)
        self.case.assertEqual(self.seen, want, "wrote on without input")
        self.case.assertFalse(ended, "ended instead of waiting for input")

    def type(self, text):
        self.proc.stdin.write(platform(text))
        self.proc.stdin.flush()

    def expect_end(self, text):
        """The program ends by itself, its standard input still open."""
        self.case.assertTrue(self._read(TIMEOUT),
                             "still running, waiting for input")
        self.case.assertEqual(self.seen, platform(text))
        self.case.assertEqual(self.proc.wait(TIMEOUT), 0)

    def close(self):
        if self.proc.poll() is None:
            self.proc.kill()
        self.proc.wait(GRACE)
        self.proc.stdin.close()
        self.proc.stdout.close()


@unittest.skipIf(os.name == "nt", "select() on pipes needs a POSIX host")
class AtTheKeyboard(unittest.TestCase):
    """Each prompt is readable before its answer, even through a pipe, and
    the program waits for input exactly where a user must type."""

    # (what the case shows, [(output shown so far, keys then typed)], the
    # whole output once the program has ended by itself)
    SCRIPTS = [
        ("found", list(zip((PROMPT_TEXT, PROMPTS),
                           TYPED.splitlines(keepends=True))), ANSWER),
        ("empty lines before the char are waited through",
         [(PROMPT_TEXT, b"abc\n"), (PROMPTS, b"\n  \n"), (PROMPTS, b"c\n")],
         PROMPTS + found(3, 3)),
        ("an empty first line ends it without more input",
         [(PROMPT_TEXT, b"\n")], PROMPTS + ABSENT),
        ("a lone CR is text, so the char is awaited",
         [(PROMPT_TEXT, b"\r\n"), (PROMPTS, b"a\n")], PROMPTS + ABSENT),
        ("an over-long line supplies the char without waiting",
         [(PROMPT_TEXT, b"k" + b"x" * 98 + b"  k\n")], PROMPTS + found(1, 1)),
        ("an over-long line with a white rest waits for the char",
         [(PROMPT_TEXT, b"x" * 99 + b" \t \n"), (PROMPTS, b"x\n")],
         PROMPTS + found(1, 99)),
    ]

    def test_scripts(self):
        for what, steps, end in self.SCRIPTS:
            with self.subTest(what):
                kb = Keyboard(self)
                try:
                    for shown, keys in steps:
                        kb.expect(shown)
                        kb.type(keys)
                    kb.expect_end(end)
                finally:
                    kb.close()


class Terminal(unittest.TestCase):
    """The program in a pseudo-terminal, as a user sees it."""

    def setUp(self):
        if WINDOWS or os.name == "nt":
            self.skipTest("a pseudo-terminal is POSIX only: the Windows "
                          "console is not one, so these run on POSIX builds")

    def converse(self, *steps):
        """Alternate (prompt awaited, keys typed); return the screen."""
        import pty
        main, side = pty.openpty()
        with subprocess.Popen(COMMAND, stdin=side, stdout=side, stderr=side,
                              start_new_session=True) as proc:
            os.close(side)
            screen = b""
            try:
                for awaited, keys in steps:
                    screen, _ = read_until(main, screen,
                                           lambda s: s.endswith(awaited),
                                           TIMEOUT)
                    self.assertTrue(screen.endswith(awaited),
                                    "no %r on the screen: %r"
                                    % (awaited, screen))
                    os.write(main, keys)
                screen, ended = read_until(main, screen, lambda s: False,
                                           TIMEOUT)
                self.assertTrue(ended, "still running: %r" % screen)
                status = proc.wait(TIMEOUT)
            finally:
                os.close(main)
                if proc.poll() is None:
                    proc.kill()
        self.assertEqual(status, 0)
        return screen


class InATerminal(Terminal):
    """What a user sees where no document shows it: the answers echoed on
    the prompt's line, CR LF line ends, and no wait where no char can come.
    Documents runs the found and the not-found sessions."""

    # (what the case shows, [(prompt awaited, keys then typed)], the screen)
    SESSIONS = [
        ("an empty line answers at once", [(PROMPT_TEXT, b"\r")],
         b"Sirul de caractere: \r\n"
         b"Caracterul cautat: Caracterul nu exista in sir\r\n"),
        ("end of input instead of the char",
         [(PROMPT_TEXT, b"abc\r"), (PROMPT_CHAR, b"\x04")],
         b"Sirul de caractere: abc\r\n"
         b"Caracterul cautat: Caracterul nu exista in sir\r\n"),
        ("a blank, then the char, on the prompt's line",
         [(PROMPT_TEXT, b"a b\r"), (PROMPT_CHAR, b" b\r")],
         b"Sirul de caractere: a b\r\n"
         b"Caracterul cautat:  b\r\n"
         b"Prima aparitie este in pozitia 3\r\n"
         b"Ultima aparitie este in pozitia 3"),
    ]

    def test_sessions(self):
        for what, steps, screen in self.SESSIONS:
            with self.subTest(what):
                self.assertEqual(self.converse(*steps), screen)



class Documents(Terminal):
    """Each dialogue that the documents and the manual pages show as a
    terminal session is what the program writes.  A session is a "$ "
    command that runs aparitii, then the screen up to the shell's next "$";
    the rest of the line after each prompt is what was typed there."""

    def sessions(self, blocks):
        for block in blocks:
            for run in block.split("$")[1:]:
                command, _, screen = run[1:].partition("\n")
                words = command.split()
                if words and os.path.basename(words[0]) == "aparitii":
                    yield command, screen

    def check(self, name, blocks):
        shown = list(self.sessions(blocks))
        self.assertTrue(shown, "%s shows no session of the program" % name)
        for command, screen in shown:
            with self.subTest(name, command=command):
                lines = screen.encode().split(b"\n")
                steps = [(prompt, line[len(prompt):] + b"\r")
                         for prompt, line in zip((PROMPT_TEXT, PROMPT_CHAR),
                                                 lines)
                         if line.startswith(prompt)]
                self.assertEqual(self.converse(*steps),
                                 screen.encode().replace(b"\n", b"\r\n"))

    def test_readme(self):
        """The README shows a session, and each file of docs/ may (the
        exercises' sessions, of other programs, are exercises_test.py's)."""
        for name, text in documents().items():
            blocks = re.findall(r"^```console\n(.*?)^```$", text, re.M | re.S)
            if any(self.sessions(blocks)) or name == "README.md":
                self.check(name, blocks)

    def test_manual_pages(self):
        for page in ("aparitii.1", "po/ro/aparitii.1"):
            with open(os.path.join(ROOT, page), encoding="utf-8") as f:
                text = f.read()
            self.check(page, re.findall(r"^\.Bd -literal.*?\n(.*?)^\.Ed$",
                                        text, re.M | re.S))


class HostileStreams(ProgramCase):
    """Odd or broken streams: no crash and no hang.  An error of reading
    the input or of writing the answer is named on standard error with exit
    status 1; a reader gone ends the program by the platform's SIGPIPE."""

    def test_arguments_are_ignored(self):
        self.assertRuns(ANSWER, TYPED, args=["--help", "-", "x y"])

    def closing(self):
        """A standard descriptor closed before the program starts: in the
        child, by os.closerange(), which takes one closed already (where
        the tests themselves run without it) as closed."""
        if os.name == "nt":
            self.skipTest("closing a descriptor is POSIX only")
        if WINDOWS:
            # wine's loader may take the closed number for its own link to
            # the wine server, and what the program writes there breaks
            # wine's protocol: wine 5 said "Protocol error: partial read"
            # and its server then hung every later run.  That tests wine.
            self.skipTest("under wine a closed descriptor tests wine")

    def test_standard_input_closed(self):
        self.closing()
        self.assertFails(PROMPTS, READ_ERROR, errno.EBADF, stdin=None,
                         preexec_fn=lambda: os.closerange(0, 1))

    def test_standard_input_a_directory(self):
        if os.name == "nt":
            self.skipTest("a folder as standard input is POSIX only")
        folder = os.open(ROOT, os.O_RDONLY)
        try:
            self.assertFails(PROMPTS, READ_ERROR, errno.EISDIR, stdin=folder)
        finally:
            os.close(folder)

    def test_terminal_gone(self):
        """The terminal that the text is typed on goes away while the
        program waits for it.  Where it is not the program's controlling
        terminal, or SIGHUP is ignored, the read fails with EIO; where it
        is, SIGHUP at its default ends the program, unless the read has
        failed first and its error is named.  (Linux gives a read
        that starts after the terminal has gone an end of input, so the
        test waits until the program sleeps in its read.)"""
        if WINDOWS or not os.path.exists("/proc/self/stat"):
            self.skipTest("needs a pseudo-terminal and Linux's /proc")
        import fcntl
        import pty
        import termios

        def sleeping(pid):
            with open("/proc/%d/stat" % pid) as f:
                return f.read().rpartition(")")[2].split()[0] == "S"

        def controlling(hangup):
            def start():
                fcntl.ioctl(0, termios.TIOCSCTTY, 0)
                signal.signal(signal.SIGHUP, hangup)
            return start

        # (what the case shows, what the child does before the program
        # starts: None, or makes the terminal its controlling one, with
        # that handler of SIGHUP; the signal that ends it, or None)
        for what, start, killed in [
                ("not its controlling terminal", None, None),
                ("its controlling terminal", controlling(signal.SIG_DFL),
                 signal.SIGHUP),
                ("its controlling terminal, SIGHUP ignored",
                 controlling(signal.SIG_IGN), None)]:
            with self.subTest(what):
                main, side = pty.openpty()
                with subprocess.Popen(COMMAND, stdin=side,
                                      stdout=subprocess.PIPE,
                                      stderr=subprocess.PIPE,
                                      start_new_session=True,
                                      preexec_fn=start) as proc:
                    os.close(side)
                    try:
                        shown, _ = read_until(proc.stdout.fileno(), b"",
                                              lambda s: s == PROMPT_TEXT,
                                              TIMEOUT)
                        deadline = time.monotonic() + TIMEOUT
                        while (not sleeping(proc.pid) and
                               time.monotonic() < deadline):
                            time.sleep(0.01)
                    finally:
                        os.close(main)
                    out, err = finish(proc)
                if killed and proc.returncode != 1:
                    self.assertEqual(proc.returncode, -killed, err)
                else:
                    # The kernel wakes the read, which fails, before it
                    # sends the signal: a program that is quick enough
                    # names the read error first.
                    self.assertFailed((shown + out, err, proc.returncode),
                                      PROMPTS, READ_ERROR, errno.EIO)

    def test_standard_output_closed(self):
        self.closing()
        self.assertFails(None, WRITE_ERROR, errno.EBADF, TYPED,
                         stdout=None, preexec_fn=lambda: os.closerange(1, 2))

    @unittest.skipUnless(os.path.exists("/dev/full"), "no /dev/full here")
    def test_standard_output_full(self):
        with open("/dev/full", "wb") as full:
            self.assertFails(None, WRITE_ERROR, errno.ENOSPC, TYPED,
                             stdout=full)

    @unittest.skipUnless(os.path.exists("/dev/full"), "no /dev/full here")
    def test_both_fail(self):
        """Standard input a folder and standard output full: the program
        ends at the read error, which alone is named."""
        if os.name == "nt":
            self.skipTest("a folder as standard input is POSIX only")
        folder = os.open(ROOT, os.O_RDONLY)
        try:
            with open("/dev/full", "wb") as full:
                self.assertFails(None, READ_ERROR, errno.EISDIR,
                                 stdin=folder, stdout=full)
        finally:
            os.close(folder)

    def test_last_write_lost(self):
        """A file that takes all but the answer's last line: only the
        program's own flush before it ends can see that line lost.  The
        write past the limit raises SIGXFSZ, which at its default ends the
        program, as SIGPIPE does a reader gone; where it is ignored, the
        write fails with EFBIG.  (Windows has no SIGXFSZ: under wine, a
        limit of file size at its default tests wine.)  The output begins
        1 MiB into its file, and the limit lies as far past the answer: a
        limit counts from the start of each file that the process writes,
        and what runs the program may first write one of its own (valgrind
        writes the program's command line, which holds the build's path)."""
        if os.name == "nt":
            self.skipTest("a limit of file size is POSIX only")
        import resource

        start = 1 << 20
        first = ANSWER[:ANSWER.rindex(b"\n") + 1]
        cases = [("found", TYPED, first, signal.SIG_IGN),
                 ("absent", b"abc\nq\n", PROMPTS, signal.SIG_IGN)]
        if not WINDOWS:
            cases.append(("found, SIGXFSZ at its default", TYPED, first,
                          signal.SIG_DFL))
        for what, typed, kept, action in cases:
            kept = platform(kept)

            def limit(size=start + len(kept), action=action):
                resource.setrlimit(resource.RLIMIT_FSIZE, (size, size))
                # No core file of a program that the signal ends.
                resource.setrlimit(resource.RLIMIT_CORE, (0, 0))
                signal.signal(signal.SIGXFSZ, action)

            with self.subTest(what), tempfile.TemporaryFile() as f:
                f.seek(start)
                if action == signal.SIG_IGN:
                    self.assertFails(None, WRITE_ERROR, errno.EFBIG, typed,
                                     stdout=f, preexec_fn=limit)
                else:
                    _, err, status = run(typed, stdout=f, preexec_fn=limit)
                    self.assertEqual(status, -signal.SIGXFSZ, err)
                f.seek(start)
                self.assertEqual(f.read(), kept)

    def reader_gone(self, **kwargs):
        """Run the dialogue into a pipe whose reader has gone."""
        read, write = os.pipe()
        os.close(read)
        with subprocess.Popen(COMMAND, stdin=subprocess.PIPE, stdout=write,
                              stderr=subprocess.PIPE, **kwargs) as proc:
            os.close(write)
            out, err = finish(proc, platform(TYPED))
        return out, err, proc.returncode

    def test_reader_gone(self):
        """POSIX: no handler of its own, so the platform's default SIGPIPE
        ends the program.  Windows has no SIGPIPE: a write error."""
        if os.name == "nt":
            self.skipTest("a pipe without a reader is made on POSIX here")
        _, err, status = ran = self.reader_gone()
        if WINDOWS:
            self.assertFailed(ran, None, WRITE_ERROR, errno.EPIPE)
        else:
            self.assertEqual(status, -signal.SIGPIPE, err)

    def test_reader_gone_sigpipe_ignored(self):
        """Where SIGPIPE is ignored, a reader gone is a write error."""
        if WINDOWS or os.name == "nt":
            self.skipTest("SIGPIPE is POSIX only")
        self.assertFailed(self.reader_gone(preexec_fn=lambda: signal.signal(
            signal.SIGPIPE, signal.SIG_IGN)), None, WRITE_ERROR, errno.EPIPE)

    def test_huge_line_from_a_file_reads_only_its_start(self):
        """A line of 200 MiB, of which the file stores only its head and its
        end: the rest is a hole, which reads as NUL bytes and takes no
        disk."""
        size = 200 * 2**20
        with tempfile.TemporaryFile() as f:
            f.write(b"a" + b"x" * 98 + b"a")
            f.seek(size)
            f.write(platform(b"\n"))
            f.seek(0)
            self.assertRuns(PROMPTS + found(1, 1), stdin=f)
            taken = f.tell()
        self.assertLess(taken, 2**20, "read far past the first 100 bytes")


def main(argv):
    global COMMAND, EOL, TIMEOUT, WINDOWS
    if "--" not in argv or argv.index("--") == len(argv) - 1:
        sys.exit(__doc__)
    split = argv.index("--")
    COMMAND = argv[split + 1:]
    rest = [argv[0]]
    args = iter(argv[1:split])
    for arg in args:
        if arg == "--eol":
            EOL = {"lf": b"\n", "crlf": b"\r\n"}[next(args)]
        elif arg == "--timeout":
            TIMEOUT = float(next(args))
        else:
            rest.append(arg)
    WINDOWS = EOL == b"\r\n"
    exit_with(unittest.main(argv=rest, verbosity=2, exit=False).result)


if __name__ == "__main__":
    main(sys.argv)
