#!/usr/bin/env python3
"""What one dialogue of aparitii costs, static and dynamic.

    python3 bench/bench.py [--runs N] [--limit N]

Builds the release preset (linked static) and the same build linked
dynamically, installs each with --strip, and prints a Markdown table for
two inputs: the tests' dialogue (tests/dialogue/typed), and a 200 MB line
of which only the first 99 bytes are ever read.  For each: the
instructions that callgrind counts (the same on a busy machine), the
median wall time of N runs and the peak resident set size
(/usr/bin/time); then where the instructions of one dialogue of the static
build go.  The program runs in /, with an empty environment, as the
start-up work grows with both.  It fails only with --limit, where one
dialogue of the static release costs more instructions than that.
"""

import argparse
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SHORT = os.path.join(ROOT, "tests", "dialogue", "typed")
# The functions of the unstripped program that callgrind names, and what
# each does, for the share of one dialogue's instructions.
PARTS = [("main", "`main`: the dialogue itself"),
         ("std::ios_base::Init::Init()", "`std::ios_base::Init`: the C++ "
          "streams and their locale made ready"),
         ("_dl_relocate_static_pie", "`_dl_relocate_static_pie`: the "
          "program relocating itself, and choosing string functions for the "
          "processor"),
         ("exit", "`exit`: the flush and clean-up at exit")]


def run(command, given, **kwargs):
    with open(given, "rb") as f:
        return subprocess.run(command, stdin=f, stdout=subprocess.DEVNULL,
                              stderr=subprocess.PIPE, cwd="/", env={},
                              check=True, **kwargs)


def instructions(program, given, out="/dev/null"):
    done = run(["valgrind", "--tool=callgrind", "--callgrind-out-file=" + out,
                program], given)
    return int(re.search(rb"Collected : (\d+)", done.stderr)[1])


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--runs", type=int, default=201)
    parser.add_argument("--limit", type=int)
    args = parser.parse_args()
    with open(SHORT, encoding="utf-8") as f:
        label = " / ".join(f.read().splitlines())
    print("| build | input | instructions | median wall | peak RSS |")
    print("|---|---|---:|---:|---:|")
    tmp = tempfile.mkdtemp()
    huge = os.path.join(tmp, "huge.txt")
    with open(huge, "wb") as f:
        f.write(b"a" + b"x" * 98 + b"a")
        f.seek(200 * 2**20)  # the rest is a hole, which takes no disk
        f.write(b"\n")
    costs, notes = [], []
    for name, options in (("static (release preset)", []),
                          ("dynamic", ["-DAPARITII_STATIC=OFF"])):
        build = os.path.join(ROOT, "build", "bench-" + name.split()[0])
        for step in (["cmake", "--preset", "release", "-B", build,
                      "-DBUILD_TESTING=OFF"] + options,
                     ["cmake", "--build", build],
                     ["cmake", "--install", build, "--strip", "--prefix",
                      os.path.join(tmp, name.split()[0])]):
            subprocess.run(step, cwd=ROOT, check=True,
                           stdout=subprocess.DEVNULL)
        program = os.path.join(tmp, name.split()[0], "bin", "aparitii")
        for given, what in ((SHORT, label), (huge, "200 MB line")):
            times = []
            for _ in range(args.runs):
                start = time.perf_counter()
                run([program], given)
                times.append(time.perf_counter() - start)
            rss = max(int(run(["/usr/bin/time", "-f", "%M", program],
                              given).stderr.split()[-1]) for _ in range(5))
            costs.append(instructions(program, given))
            print("| %s | %s | %s | %.2f ms | %d KiB |" % (
                name, what, format(costs[-1], ","),
                statistics.median(times) * 1e3, rss))
        libraries = re.findall(r"Shared library: \[([^]]+)\]", subprocess.run(
            ["readelf", "-d", program], capture_output=True, text=True).stdout)
        notes.append("- %s: installed with --strip, %s bytes, shared "
                     "libraries: %s" % (name, format(os.path.getsize(
                         program), ","), ", ".join(libraries) or "none"))
    print("\n" + "\n".join(notes))
    print("- each run: in /, with an empty environment; wall time: the "
          "median of %d runs, each started from Python" % args.runs)
    callgrind = os.path.join(tmp, "callgrind.out")
    total = instructions(os.path.join(ROOT, "build", "bench-static",
                                      "aparitii"), SHORT, callgrind)
    annotated = subprocess.run(
        ["callgrind_annotate", "--inclusive=yes", "--threshold=100",
         callgrind], capture_output=True, text=True, check=True).stdout
    print("\nWhere the %s instructions of one dialogue (%s) of the static "
          "build go, read from the unstripped program:\n" % (
              format(total, ","), label))
    print("| part | instructions | share |\n|---|---:|---:|")
    rest = total
    for function, what in PARTS:
        found = re.search(r"^\s*([\d,]+) \(\s*[\d.]+%\)\s+\S*?:" +
                          re.escape(function) + r" \[", annotated, re.M)
        count = int(found[1].replace(",", "")) if found else 0
        rest -= count
        print("| %s | %s | %.1f%% |" % (what, format(count, ","),
                                        100.0 * count / total))
    print("| the rest of the C library's start | %s | %.1f%% |" % (
        format(rest, ","), 100.0 * rest / total))
    if args.limit is not None and costs[0] > args.limit:
        sys.exit("bench: one dialogue of the static release costs %s "
                 "instructions, more than %s" % (format(costs[0], ","),
                                                 format(args.limit, ",")))


if __name__ == "__main__":
    main()
