#!/usr/bin/env python3
"""Runs tools/check-naming on small trees with a compile database of their own, with and without a bad name."""
import json
import os
import pathlib
import subprocess
import sys
import tempfile
import unittest

CHECKER = sys.argv.pop(1) if len(sys.argv) > 1 else str(pathlib.Path(__file__).parents[2] / "tools/check-naming")

HEADER = """#pragma once
struct Limits {
    static constexpr int mostItems = 25;
    static constexpr int Gold = 1;
    static constexpr const char* Budget_HealthPerPoint = "budget.health_per_point";
    static const int MostPlayers = 4;
};
"""


def run(header, source="", link=False):
    """Two sources include the header, through a tree of links as the build's include paths do when `link` is set."""
    with tempfile.TemporaryDirectory() as folder:
        root = pathlib.Path(folder)
        (root / "src/lib").mkdir(parents=True)
        (root / "src/lib/Limits.h").write_text(header)
        include = root / "src"
        if link:
            (root / "build/include/lib").mkdir(parents=True)
            os.symlink(root / "src/lib", root / "build/include/lib/lib")
            include = root / "build/include/lib"
        entries = []
        for name, text in {"First.cpp": source, "Second.cpp": ""}.items():
            path = root / "src/app" / name
            path.parent.mkdir(exist_ok=True)
            path.write_text('#include "lib/Limits.h"\n' + text)
            entries.append({"directory": folder, "file": str(path),
                            "command": f"clang++-19 -std=c++20 -I{include} -c {path}"})
        (root / "compile_commands.json").write_text(json.dumps(entries))
        result = subprocess.run([sys.executable, CHECKER, folder, "2"], capture_output=True, text=True, cwd=folder)
        return result.returncode, result.stderr


class Naming(unittest.TestCase):
    def test_camel_case_constants_and_the_listed_exceptions_pass(self):
        self.assertEqual(run(HEADER.replace("MostPlayers", "mostPlayers")), (0, ""))

    def test_each_bad_name_fails_once_under_its_own_path(self):
        cases = [
            ("a PascalCase constant in a header", HEADER, "", False, "src/lib/Limits.h:6:", "'MostPlayers'"),
            ("the same, reached through a tree of links", HEADER, "", True, "src/lib/Limits.h:6:", "'MostPlayers'"),
            ("one in a class of a source file", HEADER.replace("MostPlayers", "mostPlayers"),
             "struct Local { static constexpr double StepSeconds = 0.5; };", False, "src/app/First.cpp:2:",
             "'StepSeconds'"),
            ("a key that does not start with a capital", HEADER.replace("MostPlayers", "mostPlayers"),
             'struct Keys { static constexpr const char* loot_Scale = "loot.scale"; };', False,
             "src/app/First.cpp:2:", "'loot_Scale'"),
        ]
        for what, header, source, link, where, name in cases:
            with self.subTest(what):
                code, output = run(header, source, link)
                self.assertNotEqual(code, 0)
                findings = [line for line in output.splitlines() if "invalid case style" in line]
                self.assertEqual(len(findings), 1, output)
                self.assertTrue(findings[0].startswith(where), output)
                self.assertIn(name, findings[0])


if __name__ == "__main__":
    unittest.main()
