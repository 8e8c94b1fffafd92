#!/usr/bin/env python3
"""Checks that the skip rule ctest gives the gtests of a build tree cannot hide a failure: run
under that rule without the package validator, a test that fails after leaving its package
unvalidated is reported failed, and a test that skips is reported skipped.

  check_skip_rule.py CTEST BUILD_DIR PROBE_BINARY SCRATCH_DIR

PROBE_BINARY holds the two tests (skip_rule_probe.cpp); SCRATCH_DIR is emptied and takes a
CTestTestfile.cmake of its own. Prints each problem and exits with status 1 when there is one.
"""
import pathlib
import shutil
import subprocess
import sys
import xml.etree.ElementTree as ET

from setup_check import listed_tests, properties, report

UNCHECKED = "[ UNCHECKED ]"
PROBES = {  # ctest name: (gtest, the status ctest must give it in its JUnit file)
    "fails_after_an_unvalidated_package": ("SkipRuleProbe.FailsAfterAnUnvalidatedPackage", "fail"),
    "skips": ("SkipRuleProbe.Skips", "notrun"),
}


def suite_skip_rules(ctest, build_dir):
    return {properties(test)["SKIP_REGULAR_EXPRESSION"][0] for test in listed_tests(ctest, build_dir)
            if "SKIP_REGULAR_EXPRESSION" in properties(test)}


def write_probe_tests(scratch, probe, rule):
    lines = []
    for name, (gtest, _) in PROBES.items():
        lines.append(f"add_test({name} [==[{probe}]==] --gtest_filter={gtest})")
        lines.append(f"set_tests_properties({name} PROPERTIES SKIP_REGULAR_EXPRESSION [==[{rule}]==] "
                     f"ENVIRONMENT [==[MORVENT_OOXML_VALIDATE={scratch / 'no-validator'}]==])")
    (scratch / "CTestTestfile.cmake").write_text("\n".join(lines) + "\n")


def verdicts(ctest, scratch):
    results = scratch / "results.xml"
    subprocess.run([ctest, "--output-junit", str(results)], cwd=scratch, capture_output=True, text=True)
    return {case.get("name"): case for case in ET.parse(results).getroot().iter("testcase")}


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    ctest, build_dir, probe, scratch = sys.argv[1], sys.argv[2], sys.argv[3], pathlib.Path(sys.argv[4])
    rules = suite_skip_rules(ctest, build_dir)
    if len(rules) != 1:
        print(f"the gtests have {len(rules)} skip rules, not one: {sorted(rules)}")
        return 1
    shutil.rmtree(scratch, ignore_errors=True)
    scratch.mkdir(parents=True)
    write_probe_tests(scratch, probe, rules.pop())
    found = verdicts(ctest, scratch)
    problems = []
    for name, (_, status) in PROBES.items():
        case = found.get(name)
        reported = None if case is None else case.get("status")
        if reported != status:
            problems.append(f"{name}: ctest reports {reported!r}, not {status!r}")
    failing = found.get("fails_after_an_unvalidated_package")
    if failing is not None and UNCHECKED not in (failing.findtext("system-out") or ""):
        problems.append("fails_after_an_unvalidated_package: printed no unchecked line, so proves nothing")
    return report(problems, f"{len(PROBES)} probes run")


if __name__ == "__main__":
    sys.exit(main())
