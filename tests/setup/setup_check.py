"""What the checks of the test set-up share: the tests of a build tree as ctest lists them
(ctest --show-only=json-v1), and the report of a check."""
import json
import subprocess


def listed_tests(ctest, build_dir, *selection):
    """The tests ctest would run in `build_dir` with the `selection` options (-L, -R, ...)."""
    listing = subprocess.run([ctest, "--show-only=json-v1", *selection], cwd=build_dir,
                             capture_output=True, text=True, check=True)
    return json.loads(listing.stdout)["tests"]


def properties(test):
    """The test's properties by name."""
    return {item["name"]: item["value"] for item in test.get("properties", [])}


def environment(test):
    """The test's ENVIRONMENT property as a mapping."""
    return dict(entry.split("=", 1) for entry in properties(test).get("ENVIRONMENT", []))


def report(problems, summary):
    """Prints each problem, then `summary` with their count; the exit status of the check."""
    for problem in problems:
        print(problem)
    print(f"{summary}, {len(problems)} problems")
    return 1 if problems else 0
