# SPDX-License-Identifier: LicenseRef-Proprietary
"""minutes_lines_paste_end_to_end.py PROGRAM DATA_HOME FILE

Copies whole lines of the court minute FILE and pastes them onto two of its empty lines, as a
lawyer does: finds the first party line with Ctrl+F, puts the caret at its start with Home,
selects it and the line after it with Shift+Down twice and copies them with Ctrl+C; then finds
the end of a paragraph that an empty line follows, goes down onto that line and pastes with
Ctrl+V, twice. Saves with Ctrl+S and quits. The caller compares the saved file with the command
line's save of the original plus those lines.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from studio_driver import Atspi, Studio, keys, run, step  # noqa: E402

# Text of the first party line, and the last words of the two paragraphs that an empty line
# follows (letters the X server's key map holds, so that they are typed, not pasted).
PARTY_LINE = "18638122319"
PARAGRAPH_ENDS = ("jknacrkn ssafef", "23/00/4123")


def scenario(arguments):
    program, data_home, file = arguments
    with Studio(program, data_home) as studio:
        studio.open(file)
        studio.click(studio.find(Atspi.Role.DOCUMENT_WEB, "", exact=False))

        step("copy the first two party lines")
        studio.select_with_find(PARTY_LINE)
        keys("Home", "shift+Down", "shift+Down", "ctrl+c")

        for end in PARAGRAPH_ENDS:
            step(f"paste them onto the empty line after '{end}'")
            studio.select_with_find(end)
            keys("End", "Down", "ctrl+v")
        studio.save_edit_and_quit(file)
        step("done")


if __name__ == "__main__":
    run(scenario)
