# SPDX-License-Identifier: LicenseRef-Proprietary
"""lines_paste_end_to_end.py PROGRAM DATA_HOME FILE COPY_WORD LINES PLACE_WORD KEY...

Copies whole lines of FILE as a lawyer does: finds COPY_WORD with Ctrl+F, puts the caret at the
start of its line with Home, selects LINES lines with Shift+Down and copies them with Ctrl+C; then
finds PLACE_WORD and presses the KEYs there (ctrl+End ctrl+v pastes at the end of the document,
End Return ctrl+shift+v pastes matching the style on a new line after PLACE_WORD's). Saves with
Ctrl+S and quits. The caller compares the saved file with the command line's save of the same edit.
Both words are typed into the find field: they hold only letters of the X server's key map, since
any other letter would go through the clipboard, over the copied lines.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from studio_driver import Atspi, StepFailed, Studio, keys, run, step  # noqa: E402

def find(studio, word):
    """Selects word with the find bar; it is typed, not pasted, so the copied lines stay."""
    if not word.isascii():
        raise StepFailed(f"'{word}' would be typed through the clipboard")
    studio.select_with_find(word)


def scenario(arguments):
    program, data_home, file, copy_word, lines, place_word, *place_keys = arguments
    with Studio(program, data_home) as studio:
        studio.open(file)
        studio.click(studio.find(Atspi.Role.DOCUMENT_WEB, "", exact=False))

        step(f"copy {lines} lines from the one holding {copy_word}")
        find(studio, copy_word)
        keys("Home", *["shift+Down"] * int(lines), "ctrl+c")

        step(f"press {' '.join(place_keys)} at {place_word}")
        find(studio, place_word)
        keys(*place_keys)
        studio.save_edit_and_quit(file)
        step("done")


if __name__ == "__main__":
    run(scenario)
