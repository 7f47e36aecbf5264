# SPDX-License-Identifier: LicenseRef-Proprietary
"""command_undo_end_to_end.py PROGRAM DATA_HOME SAVE_AS_PATH

Ctrl+N, "Bir satir", Return, "Iki satir" (typed, not pasted as letters outside the X server's key
map are), Ctrl+A, then toolbar commands each taken back with Ctrl+Z: Numbered List, then Bulleted
List, which is given again with Ctrl+Shift+Z. Saved under SAVE_AS_PATH through the save panel,
and quit. The caller reads the file: both lines as typed, bulleted, not numbered.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from studio_driver import BUTTON, Atspi, Studio, keys, run, step, type_text, wait_until  # noqa: E402


def scenario(arguments):
    program, data_home, save_as = arguments
    with Studio(program, data_home) as studio:
        step("a new document")
        studio.start()
        keys("ctrl+n")
        studio.wait_page_shown()
        studio.click(studio.find(Atspi.Role.DOCUMENT_WEB, "", exact=False))

        step("two lines typed, all selected")
        type_text("Bir satir")
        keys("Return")
        type_text("Iki satir")
        studio.find(Atspi.Role.LABEL, "Unsaved changes", timeout=60)
        keys("ctrl+a")

        numbered = studio.find(BUTTON, "Numbered List")
        bulleted = studio.find(BUTTON, "Bulleted List")

        def lit(button):
            return lambda: button.get_state_set().contains(Atspi.StateType.CHECKED)

        def dark(button):
            return lambda: not lit(button)()

        step("Numbered List, then Ctrl+Z")
        studio.press(numbered)
        wait_until("the Numbered List button to light up", lit(numbered), 30)
        keys("ctrl+z")
        wait_until("the Numbered List button to go dark", dark(numbered), 30)

        step("Bulleted List, Ctrl+Z, Ctrl+Shift+Z")
        studio.press(bulleted)
        wait_until("the Bulleted List button to light up", lit(bulleted), 30)
        keys("ctrl+z")
        wait_until("the Bulleted List button to go dark", dark(bulleted), 30)
        keys("ctrl+shift+z")
        wait_until("the Bulleted List button to light up again", lit(bulleted), 30)

        step("save through the save panel and quit")
        keys("ctrl+s")
        studio.type_into_panel("Save UYAP UDF Document", save_as)
        studio.wait_log(f"Saved UDF to {save_as}")
        # Without a window manager the panel's closing leaves the keyboard nowhere: the menu quits.
        studio.quit()
        step("done")


if __name__ == "__main__":
    run(scenario)
