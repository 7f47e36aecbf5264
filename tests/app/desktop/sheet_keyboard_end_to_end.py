# SPDX-License-Identifier: LicenseRef-Proprietary
"""sheet_keyboard_end_to_end.py PROGRAM DATA_HOME FOLDER

A sheet keeps the keyboard when a second start hands a case folder over: the settings sheet is
opened from the menu, a second start hands FOLDER to the running editor (which brings its window
forward), and Escape typed at once closes the sheet. Then the hub opens on the folder it was
handed, named as shell completion writes it (with a trailing "/").
"""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from studio_driver import Atspi, Studio, keys, run, step  # noqa: E402

SETTINGS = "VelkUDF · Settings & Logs"
HUB = "Case Folder Hub (.udf)"


def scenario(arguments):
    program, data_home, folder = arguments
    with Studio(program, data_home) as studio:
        step("the settings sheet")
        studio.start()
        studio.menu("Settings…")
        studio.find(Atspi.Role.DIALOG, SETTINGS)

        step("a second start hands a folder over while the sheet is open")
        studio.start_again(folder)
        # The first instance takes the hand-over from the session bus and brings its window forward.
        time.sleep(3)

        step("Escape closes the sheet")
        keys("Escape")
        studio.gone(Atspi.Role.DIALOG, SETTINGS, 20)

        step("the hub opens on the handed folder")
        studio.menu("Case Folder Search & Batch Tools…")
        hub = studio.find(Atspi.Role.DIALOG, HUB)
        studio.find(Atspi.Role.PUSH_BUTTON, os.path.basename(folder.rstrip("/")), root=hub)
        studio.quit()


if __name__ == "__main__":
    run(scenario)
