#!/usr/bin/env python3
# .ci/check-import-loops over small folders of modules written here: loops of several sizes are
# each named, and imports it must not count (another folder's, a commented one) make none.
# Usage: import_loops_test.py
import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", ".ci", "check-import-loops")


def run_check(modules, *options):
    """Writes `modules` (file name: source) into a folder and runs the check over it."""
    with tempfile.TemporaryDirectory() as folder:
        for name, source in modules.items():
            with open(os.path.join(folder, name), "w", encoding="utf-8") as module:
                module.write(source)
        return subprocess.run([sys.executable, CHECK, folder, *options], capture_output=True, text=True)


LAYERED = {
    "base.js": "export function base() { return 1; }\n",
    "middle.js": "import { base } from './base.js';\n// import { top } from './top.js';\nexport var middle = base;\n",
    "top.js": ("import {\n  middle\n} from './middle.js';\nimport { base } from './base.js';\n"
               "import { udfLayoutTabs } from 'velkudf-tab-layout';\nexport var top = [middle, base, udfLayoutTabs];\n"),
}


class CheckImportLoops(unittest.TestCase):
    def test_modules_in_layers_pass_and_show_their_layers(self):
        checked = run_check(LAYERED, "--layers")
        self.assertEqual(checked.returncode, 0, checked.stdout + checked.stderr)
        self.assertIn("no import loop", checked.stdout)
        layers = dict(line.split()[::-1] for line in checked.stdout.splitlines() if line.strip().endswith(".js"))
        self.assertEqual(layers, {"base.js": "0", "middle.js": "1", "top.js": "2"})

    def test_every_loop_is_named_with_a_path_around_it(self):
        looped = dict(LAYERED)
        # A loop of three through a multi-line import, a loop of two and one module that imports itself.
        looped["base.js"] = "import { top } from './top.js';\nexport function base() { return top; }\n"
        looped["top.js"] = "import {\n  middle\n} from './middle.js';\nexport var top = middle;\n"
        looped["left.js"] = "import { right } from './right.js';\nexport var left = right;\n"
        looped["right.js"] = "export { left as right } from './left.js';\n"
        looped["self.js"] = "import { again } from './self.js';\nexport var again = 1;\n"
        checked = run_check(looped)
        self.assertEqual(checked.returncode, 1, checked.stdout + checked.stderr)
        lines = checked.stdout.splitlines()
        self.assertIn("import loop among 3 modules", lines[0])
        self.assertIn("base.js, middle.js, top.js", lines[0])
        self.assertIn("base.js -> top.js -> middle.js -> base.js", lines[1])
        self.assertIn("import loop among 2 modules", lines[2])
        self.assertIn("left.js -> right.js -> left.js", lines[3])
        self.assertIn("import loop among 1 module of", lines[4])
        self.assertIn("self.js -> self.js", lines[5])
        self.assertEqual(len(lines), 6)


if __name__ == "__main__":
    unittest.main()
