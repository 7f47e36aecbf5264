# SPDX-License-Identifier: LicenseRef-Proprietary
"""form_tab_face_end_to_end.py PROGRAM DATA_HOME FILE

Opens the form FILE, puts the caret at the end of the first party line's bold label (Ctrl+Home,
Home, then the keys a user steps over "DAVACI" with), presses Tab, types "EK", saves with Ctrl+S
and quits. The caller compares the saved file with the command line's save of the original.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from studio_driver import Atspi, Studio, keys, run, step, type_text  # noqa: E402

LABEL_LENGTH = len("DAVACI")


def scenario(arguments):
    program, data_home, file = arguments
    with Studio(program, data_home) as studio:
        studio.open(file)

        step("type a tab and a word after the bold label")
        studio.click(studio.find(Atspi.Role.DOCUMENT_WEB, "", exact=False))
        keys("ctrl+Home", "Home", *(["Right"] * LABEL_LENGTH))
        keys("Tab")
        type_text("EK")
        studio.save_edit_and_quit(file)
        step("done")


if __name__ == "__main__":
    run(scenario)
