# SPDX-License-Identifier: LicenseRef-Proprietary
"""party_lines_copy_paste_end_to_end.py PROGRAM DATA_HOME FILE

Opens the form FILE, selects its two party lines whole (Ctrl+Home, Home, then Shift+Down twice:
from the start of the first line to the start of the line after the second), copies them with
Ctrl+C, checks that the system clipboard holds the copy under its own type (which the web engine
keeps among its web types, in the target chromium/x-web-custom-data), puts the caret at the end of
the selection (Right) and pastes them there with Ctrl+V, saves with Ctrl+S and quits. The caller
compares the saved file with the command line's save of the original.
"""

import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from studio_driver import Atspi, Studio, keys, run, step, wait_until  # noqa: E402

WEB_TYPES_TARGET = "chromium/x-web-custom-data"
OWN_TYPE = "application/x-velkudf-blocks"


def clipboard(target):
    return subprocess.run(["xclip", "-selection", "clipboard", "-target", target, "-out"], capture_output=True,
                          timeout=30, check=False).stdout


def holds_own_copy():
    """Whether the clipboard's web types name the copy's own type (the engine writes their names
    in UTF-16)."""
    return (WEB_TYPES_TARGET.encode() in clipboard("TARGETS").split()
            and OWN_TYPE.encode("utf-16-le") in clipboard(WEB_TYPES_TARGET))


def scenario(arguments):
    program, data_home, file = arguments
    with Studio(program, data_home) as studio:
        studio.open(file)

        step("copy the party lines")
        studio.click(studio.find(Atspi.Role.DOCUMENT_WEB, "", exact=False))
        keys("ctrl+Home", "Home", "shift+Down", "shift+Down")
        keys("ctrl+c")
        wait_until("the copy's own type on the system clipboard", holds_own_copy, 20)

        step("paste them after themselves")
        keys("Right")
        keys("ctrl+v")
        studio.save_edit_and_quit(file)
        step("done")


if __name__ == "__main__":
    run(scenario)
