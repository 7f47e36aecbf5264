# SPDX-License-Identifier: LicenseRef-Proprietary
"""placeholder_wizard_end_to_end.py PROGRAM DATA_HOME SAVE_PATH

A notice made from the welcome view's template gallery, its placeholders filled in the wizard
(one typed, the contract date with "Today"), applied, saved through the save panel under
SAVE_PATH, and opened again by a second start. Prints the date the wizard showed as
"shown: today=…".
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from studio_driver import BUTTON, Atspi, StepFailed, Studio, run, shown, step, type_text, wait_until  # noqa: E402

WIZARD = "Fill Template Placeholders"


def scenario(arguments):
    program, data_home, save_path = arguments
    with Studio(program, data_home) as studio:
        step("a notice from the template gallery")
        studio.start()
        studio.press(studio.find(BUTTON, "Formal Legal Notice (İhtarname)"))
        # The formatting toolbar comes with a document.
        studio.find(BUTTON, "Bold (Ctrl+B)")

        step("fill the placeholders in the wizard")
        studio.menu("Fill Template Placeholders…")
        wizard = studio.find(Atspi.Role.DIALOG, WIZARD)
        fields = [n for n in studio.descendants_of(wizard) if n.get_role() == Atspi.Role.TEXT and n.get_state_set().contains(
            Atspi.StateType.SHOWING)]
        if not fields:
            raise StepFailed("the wizard lists no placeholder")
        studio.focus(fields[0])
        type_text("Av. Deneme Yılmaz")
        today = studio.find(BUTTON, "Today", root=wizard)
        studio.press(today)
        dated = wait_until("a field to show today's date", lambda: next(
            (studio.text_of(f) for f in fields if len(studio.text_of(f)) == 10 and studio.text_of(f)[2] == "."), None), 20)
        shown("today", dated)
        studio.find(Atspi.Role.LABEL, "2 / ", exact=False, root=wizard)
        studio.press(studio.find(BUTTON, "Apply to Document", root=wizard))
        studio.gone(Atspi.Role.DIALOG, WIZARD)

        step("save through the save panel")
        studio.menu("Save")
        studio.type_into_panel("Save UYAP UDF Document", save_path)
        studio.wait_log(f"Saved UDF to {save_path}")

        step("close it and open it again by a second start")
        studio.menu("Close Current Tab")
        wait_until("the tab to close", lambda: studio.find_in(
            studio.application(), BUTTON, "Bold (Ctrl+B)") is None, 30)
        studio.start_again(save_path)
        studio.wait_log(f"Opened {os.path.basename(save_path)}")
        studio.quit()


if __name__ == "__main__":
    run(scenario)
