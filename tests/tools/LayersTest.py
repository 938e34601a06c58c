#!/usr/bin/env python3
"""Runs tools/check-layers on small trees, each with one kind of violation, and on the same tree without it."""
import pathlib
import subprocess
import sys
import tempfile
import unittest

CHECKER = sys.argv.pop(1) if len(sys.argv) > 1 else str(pathlib.Path(__file__).parents[2] / "tools/check-layers")

# A tree that passes: core at the bottom, the popup stack above it, two features and the engine with two folders.
BASE = {
    "src/core/CMakeLists.txt": "tolvaris_library(core PUBLIC fmt::fmt)",
    "src/core/Task.h": "#include <net/if.h>\n#include <vector>",
    "src/engine/CMakeLists.txt": "tolvaris_library(engine\n    PUBLIC core  # the log\n    PRIVATE glm::glm)",
    "src/engine/scene/Node.h": '#include "core/Task.h"',
    "src/engine/render/Mesh.h": '#include "engine/scene/Node.h"',
    "src/game/ui/CMakeLists.txt": "tolvaris_library(game-ui PUBLIC engine PCH <core/Task.h>)",
    "src/game/ui/IPopupManager.h": '#include "engine/render/Mesh.h"',
    "src/game/items/CMakeLists.txt": "tolvaris_feature(items ui)",
    "src/game/items/Bag.h": '#include "game/ui/IPopupManager.h"\n#include "core/Task.h"',
    "src/game/world/CMakeLists.txt": "tolvaris_feature(world items)",
    "src/game/world/Zone.h": '#include "game/items/Bag.h"\n#include "game/ui/IPopupManager.h"',
}


def run(files):
    with tempfile.TemporaryDirectory() as folder:
        root = pathlib.Path(folder)
        for name, text in files.items():
            (root / name).parent.mkdir(parents=True, exist_ok=True)
            (root / name).write_text(text + "\n")
        result = subprocess.run([sys.executable, CHECKER, folder], capture_output=True, text=True)
        return result.returncode, result.stderr


class Layers(unittest.TestCase):
    def test_a_tree_that_keeps_its_layers_passes(self):
        self.assertEqual(run(BASE), (0, ""))

    def test_each_kind_of_violation_fails_and_names_its_file(self):
        cases = [
            ("an include up the layers", "src/core/Log.h", '#include "game/ui/IPopupManager.h"', "core may not"),
            ("the same in angle brackets", "src/core/Log.h", "#include <game/ui/IPopupManager.h>", "in quotes"),
            ("a feature that it does not link", "src/game/items/Shop.h", '#include "game/world/Zone.h"',
             "does not link game-world"),
            ("folders that include each other", "src/engine/scene/Graph.h", '#include "engine/render/Mesh.h"',
             "cycle"),
        ]
        for what, name, text, message in cases:
            with self.subTest(what):
                code, output = run(BASE | {name: text})
                self.assertNotEqual(code, 0)
                self.assertIn(message, output)
                self.assertIn(name if "cycle" not in message else "engine/", output)

    def test_a_feature_may_use_what_its_links_link_publicly(self):
        deeper = BASE | {"src/game/world/Map.h": '#include "core/Task.h"\n#include "engine/scene/Node.h"'}
        self.assertEqual(run(deeper), (0, ""))
        private = BASE | {"src/game/ui/CMakeLists.txt": "tolvaris_library(game-ui PRIVATE engine)"}
        code, output = run(private)
        self.assertNotEqual(code, 0)
        self.assertIn("src/game/items/Bag.h: game-items may not include core/Task.h", output)


if __name__ == "__main__":
    unittest.main()
