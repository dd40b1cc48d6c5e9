#!/usr/bin/env python3
"""Measures how fast the optimised compiler compiles large programs.

Builds the release compiler if needed, generates the programs with
generate_program.py (about 8000, 80000 and 800000 lines of routines,
20000 names in one scope in alphabetical and in shuffled order, and one
array type of 100000 index types, in one list and nested, and 100000 labels
declared, defined and used by gotos), compiles each
as a user would (w3pc -o FILE < program > listing) and reports lines and bytes
per second and peak resident memory. The 80000-line program is also compiled
with `fpc -Miso -s` in the same run for comparison. Each figure is the best of
--repeat runs (peak memory the highest). A benchmark, not a test: it fails only
when a program cannot be compiled without errors.
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
GENERATOR = ROOT / "bench" / "generate_program.py"


TIME = shutil.which("time", path="/usr/bin:/bin")


class measurement:
    def __init__(self, seconds, peak_kib):
        self.seconds = seconds
        self.peak_kib = peak_kib


def run_measured(argv, stdin_path, stdout_path, cwd):
    """Runs one command; gives its wall time and peak resident set size.

    A child forked from this Python process starts with its resident pages and
    so reports at least Python's size as its peak; GNU time, itself small,
    measures the command exactly."""
    with open(stdin_path, "rb") as stdin, open(stdout_path, "wb") as stdout, \
            tempfile.TemporaryFile() as stderr, tempfile.NamedTemporaryFile("r") as peak:
        command = [TIME, "-f", "%M", "-o", peak.name, *argv] if TIME else argv
        start = time.perf_counter()
        child = subprocess.Popen(command, stdin=stdin, stdout=stdout, stderr=stderr, cwd=cwd)
        _, status, usage = os.wait4(child.pid, 0)
        seconds = time.perf_counter() - start
        child.returncode = os.waitstatus_to_exitcode(status)
        stderr.seek(0)
        error_text = stderr.read().decode(errors="replace")
        peak_text = peak.read().strip().splitlines()
    if child.returncode != 0:
        raise RuntimeError(f"{argv[0]} exited with status {child.returncode}\n{error_text}")
    peak_kib = int(peak_text[-1]) if TIME and peak_text else usage.ru_maxrss
    return measurement(seconds, peak_kib)


def best_of(repeat, argv, stdin_path, stdout_path, cwd):
    runs = [run_measured(argv, stdin_path, stdout_path, cwd) for _ in range(repeat)]
    return measurement(min(r.seconds for r in runs), max(r.peak_kib for r in runs))


def build_compiler(build_dir):
    """Configures (when needed) and builds the optimised w3pc; gives its path."""
    preset_dir = ROOT / "build" / "release"
    if not (build_dir / "CMakeCache.txt").exists():
        if build_dir == preset_dir:
            command = ["cmake", "--preset", "example"]  # the compiler alone, no GoogleTest needed
        else:
            command = ["cmake", "-S", str(ROOT), "-B", str(build_dir), "-DCMAKE_BUILD_TYPE=Release"]
        subprocess.run(command, cwd=ROOT, check=True, stdout=subprocess.DEVNULL)
    cache = (build_dir / "CMakeCache.txt").read_text()
    build_type = re.search(r"^CMAKE_BUILD_TYPE:\w+=(.*)$", cache, re.MULTILINE)
    if build_type is None or build_type.group(1) != "Release":
        print(f"warning: {build_dir} is not a Release build", file=sys.stderr)
    subprocess.run(["cmake", "--build", str(build_dir), "--target", "w3pc", "-j8"],
                   cwd=ROOT, check=True, stdout=subprocess.DEVNULL)
    return build_dir / "w3pc"


def generate(work, name, arguments):
    path = work / f"{name}.pas"
    subprocess.run([sys.executable, str(GENERATOR), *arguments, "-o", str(path)], check=True)
    return path


def check_listing(name, listing_path):
    """The generated programs are correct: the listing must report no error."""
    text = listing_path.read_text(errors="replace")
    found = re.findall(r"^Errors in program: (-?\d+)$", text, re.MULTILINE)
    if not found:
        return f"{name}: the listing has no error report"
    if found[-1] != "0":
        marks = [line for line in text.splitlines() if re.match(r"^ *\d+ {3}\*{4}  ", line)]
        summary = text[text.rfind("Errors in program: "):]
        return f"{name}: {found[-1]} errors\n" + "\n".join(marks[:5]) + "\n" + summary
    return None


def rate(amount, seconds):
    return amount / seconds if seconds > 0 else float("inf")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build-dir", type=Path, default=ROOT / "build" / "release",
                        help="build directory of the optimised compiler (default: build/release)")
    parser.add_argument("--work-dir", type=Path,
                        help="where programs, listings and prr go (default: BUILD_DIR/benchmark)")
    parser.add_argument("--repeat", type=int, default=3, help="runs per program (default 3)")
    parser.add_argument("--no-fpc", action="store_true", help="leave out the Free Pascal comparison")
    args = parser.parse_args()

    build_dir = args.build_dir.resolve()
    compiler = build_compiler(build_dir)
    work = (args.work_dir or build_dir / "benchmark").resolve()
    work.mkdir(parents=True, exist_ok=True)

    cases = [
        ("lines-8000", ["routines", "--lines", "8000"]),
        ("lines-80000", ["routines", "--lines", "80000"]),
        ("lines-800000", ["routines", "--lines", "800000"]),
        ("names-alphabetical", ["names", "--count", "20000", "--order", "alphabetical"]),
        ("names-shuffled", ["names", "--count", "20000", "--order", "shuffled"]),
        ("index-types-100000", ["long", "--shape", "dimensions", "--count", "100000"]),
        ("nested-arrays-100000", ["long", "--shape", "nested", "--count", "100000"]),
        ("labels-100000", ["long", "--shape", "labels", "--count", "100000"]),
    ]
    results = {}
    routines = {}  # of the programs of routines, from their heading comment
    failures = []
    header = f"{'program':<22}{'lines':>9}{'bytes':>11}{'seconds':>10}{'lines/s':>12}{'bytes/s':>14}{'peak RSS':>11}"
    print(f"w3pc: {compiler}\nfiles: {work}")
    if not TIME:
        print("no /usr/bin/time: peak memory includes the size of this script's process")
    print()
    print(header)
    for name, arguments in cases:
        source = generate(work, name, arguments)
        data = source.read_bytes()
        lines, size = data.count(b"\n"), len(data)
        listing = work / f"{name}.lst"
        m = best_of(args.repeat, [str(compiler), "-o", str(work / f"{name}.prr")], source, listing, work)
        problem = check_listing(name, listing)
        if problem:
            failures.append(problem)
        results[name] = (lines, m)
        declared = re.search(rb"\{ (\d+) routines,", data[:200])
        if declared:
            routines[name] = int(declared.group(1))
        print(f"{name:<22}{lines:>9}{size:>11}{m.seconds:>10.3f}{rate(lines, m.seconds):>12.0f}"
              f"{rate(size, m.seconds):>14.0f}{m.peak_kib / 1024:>8.1f} MB", flush=True)

    fpc = shutil.which("fpc")
    fpc_result = None
    if not args.no_fpc and fpc:
        source = work / "lines-80000.pas"
        fpc_dir = work / "fpc"
        fpc_dir.mkdir(exist_ok=True)
        size = source.stat().st_size
        lines = results["lines-80000"][0]
        try:
            # -FE/-FU keep its output files out of the source tree.
            m = best_of(args.repeat, [fpc, "-Miso", "-s", "-FE.", "-FU.", str(source)],
                        os.devnull, fpc_dir / "fpc-output.txt", fpc_dir)
            fpc_result = m
            print(f"{'fpc -Miso -s 80000':<22}{lines:>9}{size:>11}{m.seconds:>10.3f}"
                  f"{rate(lines, m.seconds):>12.0f}{rate(size, m.seconds):>14.0f}{m.peak_kib / 1024:>8.1f} MB")
        except RuntimeError as failure:
            failures.append(f"fpc failed on {source}: {failure}")
    elif not args.no_fpc:
        print("fpc not found: no comparison")

    t = {name: m.seconds for name, (_, m) in results.items()}
    print("\nratios (wall time):")
    print(f"  80000 / 8000 lines:        {t['lines-80000'] / t['lines-8000']:7.2f}  (linear: about 10)")
    print(f"  800000 / 80000 lines:      {t['lines-800000'] / t['lines-80000']:7.2f}  (target: at most 11)")
    print(f"  alphabetical / shuffled:   {t['names-alphabetical'] / t['names-shuffled']:7.2f}  (target: at most 3)")
    if fpc_result:
        print(f"  fpc / w3pc, 80000 lines:   {fpc_result.seconds / t['lines-80000']:7.2f}  (target: at least 30)")
    for name in ("index-types-100000", "nested-arrays-100000", "labels-100000"):
        print(f"  {name + ':':<27}{t[name]:7.3f} s (target: under 0.5)")
    # The long programs hold 100000 structures or labels at once: the memory
    # target is for programs of routines and names.
    peak = max(m.peak_kib for name, (_, m) in results.items() if not name.endswith("-100000")) / 1024
    print(f"  highest peak RSS:          {peak:7.1f} MB (target: under 16, not growing with routines)")
    if "lines-80000" in routines and "lines-800000" in routines:
        # A routine's own scope goes at its end; what stays is its heading in
        # the program scope (name and parameters), which later calls need.
        extra_routines = routines["lines-800000"] - routines["lines-80000"]
        extra_kib = results["lines-800000"][1].peak_kib - results["lines-80000"][1].peak_kib
        if extra_routines > 0:
            print(f"  kept per routine declared at program level: {extra_kib * 1024 / extra_routines:6.0f} bytes"
                  " (its heading; everything else is released)")

    if failures:
        print("\nFAILED:\n" + "\n".join(failures))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
