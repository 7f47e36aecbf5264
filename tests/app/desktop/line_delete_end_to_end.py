# SPDX-License-Identifier: LicenseRef-Proprietary
"""line_delete_end_to_end.py PROGRAM DATA_HOME FILE WORD KEY...

Opens FILE, finds WORD with Ctrl+F and Return, gives the keyboard back to the page with Escape (the
word selected there), goes to the start of the line that holds it with Home and presses the KEYs
there as a lawyer does (shift+Down Delete takes out the whole line, BackSpace joins it to the line
before, Right shift+Down shift+Home shift+Right Delete takes out a selection from inside it to
inside the next line), saves with Ctrl+S and quits. The caller compares the saved file with the
command line's save of the original.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from studio_driver import Atspi, Studio, keys, run, step  # noqa: E402


def scenario(arguments):
    program, data_home, file, word, *line_keys = arguments
    with Studio(program, data_home) as studio:
        studio.open(file)

        step(f"find {word}")
        studio.click(studio.find(Atspi.Role.DOCUMENT_WEB, "", exact=False))
        studio.select_with_find(word)

        step(f"press {' '.join(line_keys)} at the start of its line")
        keys("Home", *line_keys)
        studio.save_edit_and_quit(file)
        step("done")


if __name__ == "__main__":
    run(scenario)
