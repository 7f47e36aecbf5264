# SPDX-License-Identifier: LicenseRef-Proprietary
"""import_warnings_end_to_end.py PROGRAM DATA_HOME FILE SAVE_AS_PATH

Starts the editor on FILE, a word processor's file that the import cannot carry over whole. The
toast lists what it lost and stays, the pointer resting on it, past the longest time a timed toast
of its length ever stayed; its close button, pressed with the mouse, takes it away. The inspector
tells the same again. Then a word typed at the end of the last line, the document saved as
SAVE_AS_PATH through the save panel, and the editor quit. The caller compares the toast and the
inspector with the import's warnings, and the saved file with the command line's conversion.
"""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from studio_driver import Atspi, StepFailed, Studio, keys, run, shown, step, type_text, wait_until, xdotool  # noqa: E402

# How long a timed toast stayed: 70 ms a character, at least 9 seconds.
READING_MS_PER_CHARACTER = 70
SHORTEST_READING_S = 9
MARGIN_S = 3


def scenario(arguments):
    program, data_home, file, save_as = arguments
    name = os.path.basename(file)
    with Studio(program, data_home) as studio:
        studio.open(file)

        step("the toast lists what the import lost")
        toast = studio.find(Atspi.Role.LABEL, f"Imported {name} as UYAP UDF", exact=False)
        message = toast.get_name()
        shown("toast", message.replace("\n", "|"))

        step("the pointer rests on the toast past the time a timed toast stayed")
        x, y = studio.centre(toast)
        xdotool("mousemove", "--sync", str(x), str(y))
        time.sleep(max(SHORTEST_READING_S, len(message) * READING_MS_PER_CHARACTER / 1000) + MARGIN_S)
        if studio.find_in(studio.application(), Atspi.Role.LABEL, message) is None:
            raise StepFailed("the toast went by itself")

        step("its close button takes it away")
        studio.click(studio.find(Atspi.Role.PUSH_BUTTON, "Dismiss"))
        wait_until("the toast to go", lambda: studio.find_in(studio.application(), Atspi.Role.LABEL, message) is None, 20)

        step("the inspector tells it again")
        heading = studio.find(Atspi.Role.LABEL, f"Not carried over from {name}")
        lines = [node.get_name() for node in studio.descendants_of(heading.get_parent())
                 if node.get_role() == Atspi.Role.LABEL and (node.get_name() or "").startswith("• ")]
        shown("inspector", heading.get_name() + "|" + "|".join(lines))

        step("type at the end of the last line and save as")
        page = studio.find(Atspi.Role.DOCUMENT_WEB, "", exact=False)
        studio.click(page)
        keys("ctrl+End")
        type_text(" ZZEK")
        studio.find(Atspi.Role.LABEL, "Unsaved changes", timeout=60)
        keys("ctrl+s")
        studio.type_into_panel("Save UYAP UDF Document", save_as)
        studio.wait_log(f"Saved UDF to {save_as}")
        # The save panel took the keyboard with it; the menu needs none.
        studio.quit()
        step("done")


if __name__ == "__main__":
    run(scenario)
