# SPDX-License-Identifier: LicenseRef-Proprietary
"""container_entries_end_to_end.py PROGRAM DATA_HOME FILE UNCOVERED_FILE

FILE carries the court's editor's properties and an info entry beside its content. It is opened
and saved with Ctrl+S untouched, which writes nothing and says so (the driver compares the file's
bytes before and after, "shown: untouched=same"); then "EK " is typed at its start and Ctrl+S
saves it. UNCOVERED_FILE, whose text pool holds text that no element covers, is handed over by a
second start, typed into the same way and saved with Ctrl+S: the toast that says what the file
written does not have is reported as "shown: uncovered=…". The editor is then quit; the caller
checks both files.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from studio_driver import Atspi, StepFailed, Studio, keys, run, shown, step, type_text, wait_until  # noqa: E402

NOT_SAVED = "belong to no paragraph and were not saved"


def bytes_of(path):
    with open(path, "rb") as file:
        return file.read()


def type_at_start(studio):
    studio.wait_page_shown()
    studio.click(studio.find(Atspi.Role.DOCUMENT_WEB, "", exact=False))
    keys("ctrl+Home", "Home")
    type_text("EK ")
    studio.find(Atspi.Role.LABEL, "Unsaved changes", timeout=60)


def scenario(arguments):
    program, data_home, file, uncovered = arguments
    with Studio(program, data_home) as studio:
        studio.open(file)

        step("Ctrl+S on the untouched file writes nothing and says so")
        before = bytes_of(file)
        studio.click(studio.find(Atspi.Role.DOCUMENT_WEB, "", exact=False))
        keys("ctrl+s")
        studio.wait_log(f"Nothing to save in {file}", 60)
        toast = studio.find(Atspi.Role.LABEL, "Nothing to save", exact=False, timeout=30)
        shown("toast", toast.get_name())
        if any("Saved UDF to" in message for message in studio.log_messages()):
            raise StepFailed("the untouched file was written")
        shown("untouched", "same" if bytes_of(file) == before else "changed")

        step("type at its start and save with Ctrl+S")
        type_at_start(studio)
        keys("ctrl+s")
        studio.wait_log(f"Saved UDF to {file}")

        step("the file with text in no paragraph, typed into and saved")
        studio.start_again(uncovered)
        name = os.path.basename(uncovered)
        studio.wait_log(f"Opened {name}")
        wait_until("its tab", lambda: studio.window().get_name().startswith(name), 60)
        type_at_start(studio)
        keys("ctrl+s")
        studio.wait_log(f"Saved UDF to {uncovered}")
        warning = studio.find(Atspi.Role.LABEL, NOT_SAVED, exact=False, timeout=30)
        shown("uncovered", warning.get_name())

        step("quit")
        keys("ctrl+q")
        studio.wait_clean_exit()
        step("done")


if __name__ == "__main__":
    run(scenario)
