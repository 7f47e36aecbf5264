# SPDX-License-Identifier: LicenseRef-Proprietary
"""print_end_to_end.py PROGRAM DATA_HOME FILE PRINTED_PDF EXPORTED_PDF

Prints FILE to a file through the print dialog (Ctrl+P, "Print to File (PDF)", the file name
typed into the dialog) as PRINTED_PDF, then exports it with the menu's PDF export as
EXPORTED_PDF, and quits. The caller compares the two files' text.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from studio_driver import BUTTON, Atspi, Studio, keys, run, step, type_text, wait_until  # noqa: E402


def file_written(path):
    return os.path.exists(path) and os.path.getsize(path) > 0


def panel_title(studio):
    """The export panel names the format as the format table does."""
    panel = studio.find(Atspi.Role.DIALOG, "Export as ", exact=False)
    return panel.get_name()


def scenario(arguments):
    program, data_home, file, printed, exported = arguments
    with Studio(program, data_home) as studio:
        studio.open(file)

        step("print to a file through the print dialog")
        keys("ctrl+p")
        dialog = studio.find(Atspi.Role.DIALOG, "Print", exact=False, timeout=120)
        printers = studio.find(Atspi.Role.COMBO_BOX, "", exact=False, root=dialog)
        if printers.get_name() != "Print to File (PDF)":
            studio.choose(printers, "Print to File (PDF)")
        field = studio.labelled("Output file:", root=dialog)
        studio.select_all_in(field)
        type_text(printed)
        wait_until("the file name in the dialog", lambda: studio.text_of(field) == printed, 20)
        studio.press(studio.find(BUTTON, "Print", root=dialog))
        wait_until("the printed file", lambda: file_written(printed), 120)

        step("export the same document to PDF")
        studio.menu("PDF Document (.pdf)…")
        studio.type_into_panel(panel_title(studio), exported)
        studio.wait_log(f"-> {os.path.basename(exported)}", timeout=180)
        wait_until("the exported file", lambda: file_written(exported), 60)

        # Without a window manager the closed panels leave no window active for a key: the menu quits.
        studio.quit()
        step("done")


if __name__ == "__main__":
    run(scenario)
