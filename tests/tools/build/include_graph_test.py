#!/usr/bin/env python3
"""The include-graph check run on small trees made for each case: it must
catch a circle across two folders, a circle of four units in one folder and a
cycle of folders with no unit circle under it, and let pass what the layering
allows (a header and its source, a circle of three units in one folder)."""

import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools",
                      "build", "include_graph.py")


def write_tree(root, files):
    """files: path under root -> the game/ paths it includes."""
    for path, includes in files.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as source:
            source.write("#pragma once\n#include <vector>\n")
            for included in includes:
                source.write(included + "\n" if included.startswith("//") else
                             '#include "%s"\n' % included)


def run(root, *extra):
    result = subprocess.run([sys.executable, SCRIPT, "--root", root, *extra],
                            capture_output=True, text=True, check=False)
    return result.returncode, result.stdout + result.stderr


# Two folders that include each other through a header and a source.
TWO_FOLDER_CIRCLE = {
    "game/low/Field.h": [],
    "game/low/Field.cpp": ["game/low/Field.h", "game/high/Boss.h"],
    "game/high/Boss.h": ["game/low/Field.h"],
    "game/high/Boss.cpp": ["game/high/Boss.h"],
}

# Four units of one folder in one ring, one tie spelt relative to its file.
FOUR_UNIT_CIRCLE = {
    "game/field/A.h": [],
    "game/field/A.cpp": ["game/field/A.h", "game/field/B.h"],
    "game/field/B.h": [],
    "game/field/B.cpp": ["C.h"],
    "game/field/C.h": ["game/field/D.h"],
    "game/field/D.h": [],
    "game/field/D.cpp": ["game/field/A.h"],
}

# Folder one reaches two through P, two reaches one through R: no unit circle.
FOLDER_CYCLE_ONLY = {
    "game/one/P.h": ["game/two/Q.h"],
    "game/two/Q.h": [],
    "game/two/R.cpp": ["game/one/S.h"],
    "game/one/S.h": [],
}

# What may stay: a header with its source, and three units tied in one folder.
ALLOWED = {
    "game/field/Pool.h": [],
    "game/field/Pool.cpp": ["game/field/Pool.h", "game/field/Slash.h"],
    "game/field/Slash.h": [],
    "game/field/Slash.cpp": ["game/field/Slash.h", "game/field/Pool.h"],
    "game/field/X.h": ["game/field/Y.h"],
    "game/field/Y.cpp": ["game/field/Z.h"],
    "game/field/Z.cpp": ["game/field/X.h", "game/rules/Keys.h"],
    "game/rules/Keys.h": [],
    # An include of another root or one commented out ties nothing.
    "game/rules/Keys.cpp": ["engine/core/Node.h", '// #include "game/field/X.h"'],
}


class IncludeGraphTest(unittest.TestCase):
    def check(self, *trees, allow=None):
        with tempfile.TemporaryDirectory() as root:
            files = {}
            for tree in trees:
                files.update(tree)
            write_tree(root, files)
            extra = []
            if allow is not None:
                listed = os.path.join(root, "allowed.txt")
                with open(listed, "w", encoding="utf-8") as out:
                    out.write("# known findings\n" + "".join(line + "\n" for line in allow))
                extra = ["--allow", listed]
            return run(root, *extra)

    def test_each_breach_is_caught_and_printed_and_nothing_else(self):
        # trees, exit code, what the output must say, what it must not
        cases = [
            ("the layering's allowances", [ALLOWED], 0,
             ["no circle across folders"], ["circle of", "cycle of folders:"]),
            ("a circle across two folders", [ALLOWED, TWO_FOLDER_CIRCLE], 1,
             ["circle of 2 units across game/high, game/low",
              "game/low/Field.cpp:4 includes high/Boss",
              "game/high/Boss.h:3 includes low/Field",
              # the same pair of folders is a folder cycle too
              "cycle of folders: game/high -> game/low -> game/high"],
             ["field/Pool", "field/X"]),
            ("a circle of four units in one folder", [ALLOWED, FOUR_UNIT_CIRCLE], 1,
             ["circle of 4 units in game/field (at most 3 may tie)",
              "for one: field/A -> field/B -> field/C -> field/D -> field/A"],
             ["field/Pool", "field/X", "cycle of folders:"]),
            ("a cycle of folders with no unit circle", [FOLDER_CYCLE_ONLY], 1,
             ["cycle of folders: game/one -> game/two -> game/one",
              "game/one reaches game/two first at game/one/P.h:3",
              "game/two reaches game/one first at game/two/R.cpp:3"],
             ["circle of"]),
        ]
        for name, trees, expected_code, said, unsaid in cases:
            with self.subTest(name):
                code, output = self.check(*trees)
                self.assertEqual(code, expected_code, output)
                for line in said:
                    self.assertIn(line, output)
                for line in unsaid:
                    self.assertNotIn(line, output)

    def test_an_allowed_finding_passes_and_a_stale_one_fails(self):
        four = ("units: game/field/A game/field/B game/field/C game/field/D")
        code, output = self.check(ALLOWED, FOUR_UNIT_CIRCLE, allow=[four])
        self.assertEqual(code, 0, output)
        self.assertIn("allowed for now: circle of 4 units in game/field", output)
        # The other findings are still caught beside an allowed one.
        code, output = self.check(FOUR_UNIT_CIRCLE, FOLDER_CYCLE_ONLY, allow=[four])
        self.assertEqual(code, 1, output)
        self.assertIn("cycle of folders", output)
        code, output = self.check(ALLOWED, allow=[four])
        self.assertEqual(code, 1, output)
        self.assertIn("allowed but no longer found", output)


if __name__ == "__main__":
    unittest.main()
