#!/usr/bin/env python3
"""The layer check over small scratch trees: what it accepts and each break it must report.

  check_layers_test.py CHECK_LAYERS
"""
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

SCRIPT = pathlib.Path(sys.argv.pop(1) if len(sys.argv) > 1 else "scripts/check-layers").resolve()

GUIDE_HEAD = """# Architecture

## Allowed upward includes

| file | includes | why the design needs it |
|---|---|---|
"""

# A tree in order: a writer over the pipeline base, which is over the model.
BASE_FILES = {
    "src/model/page.h": "#pragma once\n",
    "src/pipeline/converter.h": '#pragma once\n#include "model/page.h"\n',
    "src/writers/text/text_converter.cpp": '#include "pipeline/converter.h"\n',
    "src/docx/model/tree.h": "#pragma once\n",
    "src/docx/maker/docx_maker.cpp": '#include "docx/model/tree.h"\n',
}

ALLOWED_ROW = "| `src/model/page.h` | `analysis/rows/row.h` | the page keeps its rows |\n"
UPWARD_INCLUDE = {"src/model/page.h": '#pragma once\n#include "analysis/rows/row.h"\n',
                  "src/analysis/rows/row.h": "#pragma once\n"}


class ScratchTree:
    def __init__(self, files, rows="", most_allowed=0):
        self.root = pathlib.Path(tempfile.mkdtemp(prefix="check-layers-"))
        for name, text in {**BASE_FILES, **files}.items():
            path = self.root / name
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text)
        (self.root / "docs").mkdir()
        (self.root / "docs/ARCHITECTURE.md").write_text(GUIDE_HEAD + rows + "\n## Next\n")
        script = re.sub(r"^MOST_ALLOWED = \d+$", f"MOST_ALLOWED = {most_allowed}",
                        SCRIPT.read_text(), flags=re.M)
        (self.root / "scripts").mkdir()
        (self.root / "scripts/check-layers").write_text(script)

    def check(self):
        done = subprocess.run([sys.executable, str(self.root / "scripts/check-layers")],
                              capture_output=True, text=True)
        shutil.rmtree(self.root)
        return done.returncode, done.stderr


class CheckLayersTest(unittest.TestCase):
    def assert_fails_with(self, tree, *phrases):
        status, errors = tree.check()
        self.assertEqual(status, 1, errors)
        for phrase in phrases:
            self.assertIn(phrase, errors)

    def test_accepts_a_tree_in_order(self):
        status, errors = ScratchTree({}).check()
        self.assertEqual((status, errors), (0, ""))

    def test_accepts_an_upward_include_the_guide_allows_with_its_reason(self):
        status, errors = ScratchTree(UPWARD_INCLUDE, ALLOWED_ROW, most_allowed=1).check()
        self.assertEqual((status, errors), (0, ""))

    def test_reports_each_break(self):
        cases = {
            "a new upward include": (
                UPWARD_INCLUDE, "", 0,
                ['src/model/page.h:2: includes "analysis/rows/row.h": model (model) up to analysis']),
            "an include across to a peer": (
                {"src/writers/text/text_converter.cpp": '#include "docx/model/tree.h"\n'}, "", 0,
                ["writers (writers) across to docx (writers)"]),
            "a peer seen through a lower header": (
                {"src/pipeline/converter.h": '#pragma once\n#include "docx/model/tree.h"\n'},
                "| `src/pipeline/converter.h` | `docx/model/tree.h` | the base names the tree |\n", 1,
                ["src/writers/text/text_converter.cpp: sees a header of its peer docx/: "
                 "pipeline/converter.h -> docx/model/tree.h"]),
            "an upward include inside docx": (
                {"src/docx/model/tree.h": '#pragma once\n#include "docx/maker/docx_maker.h"\n',
                 "src/docx/maker/docx_maker.h": "#pragma once\n"}, "", 0,
                ["docx/model up to docx/maker"]),
            "an allowed include without its reason": (
                UPWARD_INCLUDE, "| `src/model/page.h` | `analysis/rows/row.h` | |\n", 1,
                ["does not say why the design needs it"]),
            "a new row over the ceiling": (
                UPWARD_INCLUDE, ALLOWED_ROW, 0,
                ["1 allowed upward includes, more than the 0 allowed"]),
            "a ceiling above the rows": (
                {}, "", 2, ["lower MOST_ALLOWED from 2 to 0"]),
            "a row for an include the tree no longer has": (
                {}, ALLOWED_ROW, 1, ['"analysis/rows/row.h" by src/model/page.h is not in the tree']),
        }
        for name, (files, rows, most_allowed, phrases) in cases.items():
            with self.subTest(name):
                self.assert_fails_with(ScratchTree(files, rows, most_allowed), *phrases)


if __name__ == "__main__":
    unittest.main()
