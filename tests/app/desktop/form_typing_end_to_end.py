# SPDX-License-Identifier: LicenseRef-Proprietary
"""form_typing_end_to_end.py PROGRAM DATA_HOME FILE

Opens the form FILE, puts the caret at the start of its first party line (Ctrl+Home, then Home),
types "EK ", saves with Ctrl+S and quits. The caller compares the saved file with the command
line's save of the original.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from studio_driver import Atspi, Studio, keys, run, step, type_text  # noqa: E402


def scenario(arguments):
    program, data_home, file = arguments
    with Studio(program, data_home) as studio:
        studio.open(file)

        step("type at the start of the first party line")
        studio.click(studio.find(Atspi.Role.DOCUMENT_WEB, "", exact=False))
        keys("ctrl+Home", "Home")
        type_text("EK ")
        studio.find(Atspi.Role.LABEL, "Unsaved changes", timeout=60)

        studio.save_and_quit(file)
        step("done")


if __name__ == "__main__":
    run(scenario)
