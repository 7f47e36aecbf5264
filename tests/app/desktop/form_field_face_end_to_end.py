# SPDX-License-Identifier: LicenseRef-Proprietary
"""form_field_face_end_to_end.py PROGRAM DATA_HOME FILE

Opens the form FILE, selects the first party line's first name (Ctrl+Home, Home, then the
keys a user steps over the label with) and makes it italic with Ctrl+I, goes to the end of the
line, right after its last field, types "EK", saves with Ctrl+S and quits. The caller compares
the saved file with the command line's save of the original.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from studio_driver import Atspi, Studio, keys, run, step, type_text  # noqa: E402

# "DAVACI", its tab and ": " stand before the first name, "Ahmet".
KEYS_TO_THE_NAME = 9
NAME_LENGTH = 5


def scenario(arguments):
    program, data_home, file = arguments
    with Studio(program, data_home) as studio:
        studio.open(file)

        step("make the first name italic")
        studio.click(studio.find(Atspi.Role.DOCUMENT_WEB, "", exact=False))
        keys("ctrl+Home", "Home", *(["Right"] * KEYS_TO_THE_NAME), *(["shift+Right"] * NAME_LENGTH))
        keys("ctrl+i")
        studio.find(Atspi.Role.LABEL, "Unsaved changes", timeout=60)

        step("type after the line's last field")
        keys("End")
        type_text("EK")
        studio.save_edit_and_quit(file)
        step("done")


if __name__ == "__main__":
    run(scenario)
