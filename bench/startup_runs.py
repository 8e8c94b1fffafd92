#!/usr/bin/env python3
"""Start-up of the command-line host: fresh-process conversions of one small PDF.

usage: bench/startup_runs.py [--runs N] [--to FORMAT] MORVENT PDF

Prints the minimum and median wall time and CPU time (user + system) of N runs, cold (no font catalogue
cache: a fresh cache folder before every run) and warm (the cache written by a first run).
The system's own file cache stays warm in both: only the catalogue cache differs.
"""
import argparse
import os
import shutil
import statistics
import subprocess
import tempfile
import time


def run_once(morvent, pdf, output, fmt, cache_home):
    env = dict(os.environ, XDG_CACHE_HOME=cache_home)
    start = time.monotonic()
    child = subprocess.Popen([morvent, "convert", "--to", fmt, pdf, output], env=env,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(child.pid, 0)
    wall = time.monotonic() - start
    if os.waitstatus_to_exitcode(status) != 0:
        raise SystemExit(f"conversion failed: status {status}")
    return wall, usage.ru_utime + usage.ru_stime


def series(morvent, pdf, fmt, runs, cold, work):
    cache_home = os.path.join(work, "cache")
    output = os.path.join(work, "out." + fmt)
    walls, cpus = [], []
    if not cold:
        run_once(morvent, pdf, output, fmt, cache_home)
    for _ in range(runs):
        if cold:
            shutil.rmtree(cache_home, ignore_errors=True)
        wall, cpu = run_once(morvent, pdf, output, fmt, cache_home)
        walls.append(wall)
        cpus.append(cpu)
    return walls, cpus


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--runs", type=int, default=10)
    parser.add_argument("--to", default="docx")
    parser.add_argument("morvent")
    parser.add_argument("pdf")
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as work:
        for name, cold in (("cold", True), ("warm", False)):
            walls, cpus = series(args.morvent, args.pdf, args.to, args.runs, cold, work)
            print(f"{name}: {args.runs} runs: wall min {min(walls) * 1000:.1f} ms, "
                  f"median {statistics.median(walls) * 1000:.1f} ms; "
                  f"cpu min {min(cpus) * 1000:.1f} ms, median {statistics.median(cpus) * 1000:.1f} ms")


if __name__ == "__main__":
    main()
