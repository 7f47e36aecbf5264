#!/usr/bin/env python3
# .ci/check-import-loops over small folders of modules written here: loops of several sizes are
# each named, through every form of import the bundler takes, and imports it must not count
# (another folder's, a commented one, one inside a string) make none; an import() it cannot
# follow is refused, named.
# Usage: import_loops_test.py
import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", ".ci", "check-import-loops")


def run_check(modules, *options):
    """Writes `modules` (file name: source, where {folder} stands for the folder's own name) into
    a folder and runs the check over it."""
    with tempfile.TemporaryDirectory() as folder:
        for name, source in modules.items():
            with open(os.path.join(folder, name), "w", encoding="utf-8") as module:
                module.write(source.replace("{folder}", os.path.basename(folder)))
        return subprocess.run([sys.executable, CHECK, folder, *options], capture_output=True, text=True)


LAYERED = {
    "base.js": "export function base() { return 1; }\n",
    "middle.js": "import { base } from './base.js';\n// import { top } from './top.js';\nexport var middle = base;\n",
    "top.js": ("import {\n  middle\n} from './middle.js';\nimport { base } from './base.js';\n"
               "import { udfLayoutTabs } from 'velkudf-tab-layout';\nexport var top = [middle, base, udfLayoutTabs];\n"),
}


def loop_closed_by(middle):
    """Modules base.js -> top.js -> middle.js, with `middle` as middle.js's source: a loop when it
    imports base.js."""
    return {
        "base.js": "import { top } from './top.js';\nexport function base() { return top; }\n",
        "top.js": "import { middle } from './middle.js';\nexport var top = middle;\n",
        "middle.js": middle,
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

    def test_a_loop_is_named_whatever_form_its_imports_take(self):
        # Each case closes the loop with an import of base.js written in another form.
        forms = {
            "without its extension": "import { base } from './base';\n",
            "with double quotes, no extension": 'import { base } from "./base";\n',
            "from the parent folder back into this one": "import { base } from '../{folder}/base.js';\n",
            "a re-export of all": "export * from './base.js';\n",
            "by its side effects alone": "import './base';\n",
            "after another statement on its line": "var seen = 1; import { base } from './base.js';\n",
            "after a string holding a comment's slashes": "var url = 'https://a/*b'; import { base } from './base.js';\n",
            "after a regular expression holding quotes": "var q = /[\"']/g; import { base } from './base.js';\n",
            "dynamic": "export function later() { return import('./base.js'); }\n",
            "dynamic, double quotes and no extension": 'export const later = () => import( "./base" );\n',
            "dynamic, in a template without a hole": "export const later = () => import(`./base.js`);\n",
            "dynamic, with options": "export const later = () => import('./base.js', { with: {} });\n",
        }
        for form, middle in forms.items():
            with self.subTest(form):
                looped = loop_closed_by(middle)
                checked = run_check(looped)
                self.assertEqual(checked.returncode, 1, checked.stdout + checked.stderr)
                self.assertIn("base.js -> top.js -> middle.js -> base.js", checked.stdout)

    def test_imports_that_are_not_the_folders_modules_make_no_loop(self):
        not_imports = {
            "a commented static import": "// import { base } from './base.js';\n",
            "a commented dynamic import": "/* import('./base.js') */\n",
            "an import written in a string": "var text = \"import { base } from './base.js'\";\n",
            "a call of a member named import": "var loader = { import: String }; loader.import('./base.js');\n",
            "a module of a subfolder": "import { base } from './nested/base.js';\n",
            "a data file": "import data from './base.json';\n",
            "a module of another folder": "import { base } from '../elsewhere/base.js';\n",
            "a package": "import { base } from 'base';\n",
        }
        for form, middle in not_imports.items():
            with self.subTest(form):
                looped = loop_closed_by(middle)
                checked = run_check(looped)
                self.assertEqual(checked.returncode, 0, checked.stdout + checked.stderr)

    def test_an_import_it_cannot_follow_is_refused_named(self):
        refused = {
            "a name": "export function load(name) { return import(name); }\n",
            "a joined string": "export function load(name) { return import('./' + name + '.js'); }\n",
            "a template with a hole": "export function load(name) { return import(`./${name}.js`); }\n",
        }
        for form, source in refused.items():
            with self.subTest(form):
                checked = run_check({**LAYERED, "loader.js": source})
                self.assertEqual(checked.returncode, 1, checked.stdout + checked.stderr)
                self.assertIn("import not followed", checked.stdout)
                self.assertIn("loader.js: import(", checked.stdout)


if __name__ == "__main__":
    unittest.main()
