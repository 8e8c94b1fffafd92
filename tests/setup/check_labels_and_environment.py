#!/usr/bin/env python3
"""Checks how ctest runs the tests of a build tree: the label "corpus" selects every corpus test,
every gtest keeps its font caches in the build tree, and the tests of the *InTestFonts* suites see
the test font set alone.

  check_labels_and_environment.py CTEST BUILD_DIR TEST_BINARY SHARED_DIR

A gtest is a corpus test when its name holds "Corpus"; another test is one when an argument of its
command lies in the corpus (SHARED_DIR/corpus) or the damaged documents (SHARED_DIR/fuzz-cases).
Prints each problem and exits with status 1 when there is one.
"""
import collections
import os
import pathlib
import subprocess
import sys

from setup_check import environment, listed_tests, report

FILTER = "--gtest_filter="


def gtest_names(binary):
    """Every test of the gtest binary, as --gtest_filter names it."""
    listing = subprocess.run([binary, "--gtest_list_tests"], capture_output=True, text=True, check=True)
    names, suite = [], ""
    for line in listing.stdout.splitlines():
        if not line.strip() or line.startswith("Running main()"):
            continue
        if line.startswith("  "):
            names.append(suite + line.split("#")[0].strip())
        else:
            suite = line.split("#")[0].strip()
    return names


def gtest_of(test, binary):
    """The gtest a ctest test runs, or None for a test of another command."""
    command = test.get("command", [])
    if not command or command[0] != binary:
        return None
    return next((arg[len(FILTER):] for arg in command if arg.startswith(FILTER)), None)


def inside(path, folder):
    """True when `path` lies in `folder`, by their names: a link into the folder lies in it."""
    return pathlib.Path(os.path.normpath(path)).is_relative_to(os.path.normpath(folder))


def reads_shared_documents(test, folders):
    return any(inside(arg, folder) for arg in test.get("command", [])[1:] for folder in folders)


def corpus_label_problems(ctest, build_dir, tests, binary, folders):
    labelled = {test["name"] for test in listed_tests(ctest, build_dir, "-L", "corpus")}
    expected = set()
    for test in tests:
        gtest = gtest_of(test, binary)
        if (gtest is not None and "Corpus" in gtest) or (gtest is None and reads_shared_documents(test, folders)):
            expected.add(test["name"])
    return ([f"{name}: a corpus test without the label corpus" for name in sorted(expected - labelled)] +
            [f"{name}: labelled corpus, reads no corpus document" for name in sorted(labelled - expected)])


def discovery_problems(tests, binary):
    runs = collections.Counter(gtest_of(test, binary) for test in tests)
    return [f"{name}: run by {runs[name]} ctest tests, not one" for name in gtest_names(binary) if runs[name] != 1]


def font_set_problems(name, env, build_dir):
    """What is wrong with the test font set a test runs with: fontconfig, given the test's
    environment, must list faces, every one of them in the build tree."""
    problems = [f"{name}: {variable} is not in the build tree: {env.get(variable)!r}"
                for variable in ("FONTCONFIG_FILE", "HOME", "XDG_DATA_HOME")
                if not inside(env.get(variable, "/"), build_dir)]
    if problems:
        return problems
    try:
        listing = subprocess.run(["fc-list", "--format", "%{file}\n"], env={**os.environ, **env},
                                 capture_output=True, text=True, check=True)
    except (OSError, subprocess.CalledProcessError) as error:
        return [f"{name}: fc-list (Debian's fontconfig) cannot list the font set: {error}"]
    faces = listing.stdout.split("\n")[:-1]
    if not faces:
        return [f"{name}: the font set has no face"]
    return [f"{name}: the font set lists {face}, outside the build tree" for face in faces if not inside(face, build_dir)]


def environment_problems(tests, binary, build_dir):
    problems = []
    for test in tests:
        gtest = gtest_of(test, binary)
        if gtest is None:
            continue
        env = environment(test)
        cache = env.get("XDG_CACHE_HOME")
        if cache is None or not inside(cache, build_dir):
            problems.append(f"{test['name']}: XDG_CACHE_HOME is not in the build tree: {cache!r}")
        if "InTestFonts" in gtest:
            problems += font_set_problems(test["name"], env, build_dir)
    return problems


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    ctest, build_dir, binary, shared = sys.argv[1:]
    folders = [pathlib.Path(shared) / "corpus", pathlib.Path(shared) / "fuzz-cases"]
    tests = listed_tests(ctest, build_dir)
    problems = (discovery_problems(tests, binary) +
                corpus_label_problems(ctest, build_dir, tests, binary, folders) +
                environment_problems(tests, binary, build_dir))
    return report(problems, f"{len(tests)} tests checked")


if __name__ == "__main__":
    sys.exit(main())
