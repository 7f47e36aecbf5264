# SPDX-License-Identifier: LicenseRef-Proprietary
"""missing_file_end_to_end.py PROGRAM DATA_HOME MISSING HANDED_OVER

Starts the editor on MISSING, a file that is not there: the window comes up and a toast names
the file, and it is still there to be read after the time a confirmation stays. A second start
then hands over HANDED_OVER, which is not there either, and is told of the same way. Quits.
"""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from studio_driver import Atspi, StepFailed, Studio, run, shown, step  # noqa: E402

# Longer than a confirmation's toast stays.
READING_PAUSE = 5


def toast_naming(studio, path, timeout=60):
    return studio.find(Atspi.Role.LABEL, f"“{os.path.basename(path)}”", exact=False, timeout=timeout)


def scenario(arguments):
    program, data_home, missing, handed_over = arguments
    with Studio(program, data_home) as studio:
        step("start on a file that is not there")
        studio.start(missing)
        shown("toast", toast_naming(studio, missing).get_name())

        step("the toast stays to be read")
        time.sleep(READING_PAUSE)
        if studio.find_in(studio.application(), Atspi.Role.LABEL, f"“{os.path.basename(missing)}”", exact=False) is None:
            raise StepFailed("the toast went before it could be read")

        step("a second start hands over another file that is not there")
        studio.start_again(handed_over)
        shown("handed over", toast_naming(studio, handed_over).get_name())

        studio.quit()
        step("done")


if __name__ == "__main__":
    run(scenario)
