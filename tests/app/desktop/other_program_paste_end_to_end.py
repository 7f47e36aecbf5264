# SPDX-License-Identifier: LicenseRef-Proprietary
"""other_program_paste_end_to_end.py PROGRAM DATA_HOME FILE HTML

Puts the HTML file HTML on the clipboard as another program puts its markup there (xclip, as
text/html), opens FILE, puts the caret at the start of its first line with Ctrl+Home and pastes
with Ctrl+V; saves with Ctrl+S and quits. The caller compares the saved file with the command
line's conversion of the same HTML.
"""

import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from studio_driver import Atspi, Studio, keys, run, step  # noqa: E402


def scenario(arguments):
    program, data_home, file, html = arguments
    with Studio(program, data_home) as studio:
        studio.open(file)

        step("put the other program's markup on the clipboard")
        with open(html, "rb") as markup:
            # xclip stays behind to serve the clipboard; it must not hold the caller's output open.
            subprocess.run(["xclip", "-selection", "clipboard", "-target", "text/html", "-in"], input=markup.read(),
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True, timeout=30)

        step("paste it at the start of the document")
        studio.click(studio.find(Atspi.Role.DOCUMENT_WEB, "", exact=False))
        keys("ctrl+Home", "ctrl+v")
        studio.save_edit_and_quit(file)
        step("done")


if __name__ == "__main__":
    run(scenario)
