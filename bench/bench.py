#!/usr/bin/env python3
"""What one dialogue of aparitii costs, static and dynamic.

    python3 bench/bench.py [--runs N] [--no-build] [--limit N]

Builds the release preset (linked fully static) and the same build linked
dynamically, installs each with --strip into a temporary prefix, and prints
a Markdown table for two inputs: the dialogue that the tests type
(tests/dialogue/typed), and a 200 MB line of which only the first 99 chars
are ever read.  For each: instructions counted by callgrind (repeatable on
a busy machine), the median wall time of N runs, and the peak resident set
size from /usr/bin/time.  Then the size of each installed program, what 100
environment variables add to the count, and where the instructions of one
dialogue of the static build go.

The installed program runs with an empty environment, in the root folder,
from a path of the same length whatever the checkout: the start-up work
grows with the environment and with the length of those paths, so the
counts then depend on the program alone.  It prints figures, and fails
on them only with --limit: when one dialogue of the static release costs
more than that many instructions.
"""

import argparse
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BUILDS = [
    ("static (release preset)", "build/release", []),
    ("dynamic", "build/release-dynamic", ["-DAPARITII_STATIC=OFF"]),
]
# What is typed in the dialogue that the tests answer, and its lines as
# the table names it.
SHORT = os.path.join(ROOT, "tests", "dialogue", "typed")
with open(SHORT, encoding="utf-8") as typed:
    SHORT_LABEL = " / ".join(typed.read().splitlines())
HUGE_MB = 200
# Where the measured program runs and its environment, and the environment
# that prices the variables.
FOLDER = "/"
ENVIRONMENT = {}
MORE_VARIABLES = {"BENCH_VARIABLE_%03d" % i: "value" for i in range(100)}


def build(binary_dir, extra):
    subprocess.run(["cmake", "--preset", "release", "-B", binary_dir] + extra,
                   cwd=ROOT, check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", binary_dir], cwd=ROOT, check=True,
                   stdout=subprocess.DEVNULL)


def install(binary_dir, prefix):
    subprocess.run(["cmake", "--install", os.path.join(ROOT, binary_dir),
                    "--strip", "--prefix", prefix], check=True,
                   stdout=subprocess.DEVNULL)
    return os.path.join(prefix, "bin", "aparitii")


def instructions(program, path, env=ENVIRONMENT, out_file="/dev/null"):
    with open(path, "rb") as given:
        done = subprocess.run(
            [shutil.which("valgrind"), "--tool=callgrind",
             "--callgrind-out-file=" + out_file, program], stdin=given,
            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, cwd=FOLDER,
            env=env, check=True)
    return int(re.search(rb"Collected : (\d+)", done.stderr).group(1))


# Where one dialogue's instructions go, by the functions that callgrind
# names in the unstripped program: the inclusive count of each, and the
# rest of the total.
PARTS = [
    ("main", "`main`: the dialogue itself"),
    ("std::ios_base::Init::Init()",
     "`std::ios_base::Init`: the C++ streams and their locale made ready"),
    ("_dl_relocate_static_pie",
     "`_dl_relocate_static_pie`: the program relocating itself, and "
     "choosing string functions for the processor"),
    ("exit", "`exit`: the flush and clean-up at exit"),
]


def parts(program, path):
    with tempfile.NamedTemporaryFile() as out:
        instructions(program, path, out_file=out.name)
        annotated = subprocess.run(
            ["callgrind_annotate", "--inclusive=yes", "--threshold=100",
             out.name], capture_output=True, text=True, check=True).stdout
    total = int(re.search(r"^\s*([\d,]+) \(100\.0%\)\s+PROGRAM TOTALS",
                          annotated, re.M).group(1).replace(",", ""))
    shares = []
    for function, what in PARTS:
        found = re.search(r"^\s*([\d,]+) \(\s*[\d.]+%\)\s+\S*?:" +
                          re.escape(function) + r" \[", annotated, re.M)
        shares.append((what, int(found.group(1).replace(",", ""))
                       if found else 0))
    shares.append(("the rest of the C library's start", total -
                   sum(count for _, count in shares)))
    return total, shares


def wall(program, path, runs):
    times = []
    for _ in range(runs):
        with open(path, "rb") as given:
            start = time.perf_counter()
            subprocess.run([program], stdin=given, stdout=subprocess.DEVNULL,
                           cwd=FOLDER, env=ENVIRONMENT, check=True)
            times.append(time.perf_counter() - start)
    return statistics.median(times)


def peak_rss_kib(program, path, runs=5):
    peaks = []
    for _ in range(runs):
        with open(path, "rb") as given:
            done = subprocess.run(["/usr/bin/time", "-f", "%M", program],
                                  stdin=given, stdout=subprocess.DEVNULL,
                                  stderr=subprocess.PIPE, cwd=FOLDER,
                                  env=ENVIRONMENT, check=True)
        peaks.append(int(done.stderr.split()[-1]))
    return max(peaks)


def linked(program):
    done = subprocess.run(["readelf", "-d", program], capture_output=True,
                          text=True)
    libs = re.findall(r"Shared library: \[([^]]+)\]", done.stdout)
    return ", ".join(libs) if libs else "none"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--runs", type=int, default=201,
                        help="runs for the median wall time (default 201)")
    parser.add_argument("--no-build", action="store_true",
                        help="measure the builds already in build/")
    parser.add_argument("--limit", type=int,
                        help="fail if one dialogue of the static release "
                        "costs more instructions than this")
    args = parser.parse_args()
    for tool in ("valgrind", "callgrind_annotate", "/usr/bin/time",
                 "readelf"):
        if not shutil.which(tool):
            sys.exit("bench: needs %s" % tool)

    with tempfile.TemporaryDirectory() as tmp:
        # The program reads the first 100 bytes of the line: the rest of it
        # is a hole in the file, which takes no disk.
        huge = os.path.join(tmp, "huge.txt")
        with open(huge, "wb") as f:
            f.write(b"a" + b"x" * 98 + b"a")
            f.seek(HUGE_MB * 2**20)
            f.write(b"\n")

        print("| build | input | instructions | vs short | median wall "
              "| peak RSS |")
        print("|---|---|---:|---:|---:|---:|")
        notes = []
        costs = {}
        for name, binary_dir, extra in BUILDS:
            if not args.no_build:
                build(binary_dir, extra)
            program = install(binary_dir, os.path.join(
                tmp, os.path.basename(binary_dir)))
            base = None
            for label, path in ((SHORT_LABEL, SHORT),
                                ("%d MB line" % HUGE_MB, huge)):
                count = instructions(program, path)
                base = base or count
                print("| %s | %s | %s | %.3fx | %.2f ms | %d KiB |" % (
                    name, label, format(count, ","), count / base,
                    wall(program, path, args.runs) * 1e3,
                    peak_rss_kib(program, path)))
            costs[name] = base
            notes.append("%s: installed with --strip, %s bytes, shared "
                         "libraries: %s" % (
                             name, format(os.path.getsize(program), ","),
                             linked(program)))
            more = instructions(program, SHORT, MORE_VARIABLES) - base
            notes.append("%s: 100 environment variables add %s instructions "
                         "to %s" % (name, format(more, ","), SHORT_LABEL))
        print()
        for note in notes:
            print("- " + note)
        print("- each run: in %s, with an empty environment" % FOLDER)
        print("- wall time: median of %d runs, each started from Python "
              "with its input from a file" % args.runs)

        name, binary_dir, _ = BUILDS[0]
        total, shares = parts(os.path.join(ROOT, binary_dir, "aparitii"),
                              SHORT)
        print()
        print("Where the %s instructions of one dialogue (%s) "
              "of the %s build go, read from the unstripped program:"
              % (format(total, ","), SHORT_LABEL, name))
        print()
        print("| part | instructions | share |")
        print("|---|---:|---:|")
        for what, count in shares:
            print("| %s | %s | %.1f%% |" % (what, format(count, ","),
                                           100.0 * count / total))
    static = costs[BUILDS[0][0]]
    if args.limit is not None and static > args.limit:
        sys.exit("bench: one dialogue of the static release costs %s "
                 "instructions, more than %s" % (format(static, ","),
                                                 format(args.limit, ",")))


if __name__ == "__main__":
    main()
