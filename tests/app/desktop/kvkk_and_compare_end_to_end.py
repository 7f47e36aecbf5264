# SPDX-License-Identifier: LicenseRef-Proprietary
"""kvkk_and_compare_end_to_end.py PROGRAM DATA_HOME PII_FILE KEEP KVKK_COPY OLD NEW REPORT

The KVKK sheet on PII_FILE with the finding whose name starts with KEEP unticked: the anonymized
copy it opens is saved as KVKK_COPY. Then OLD is opened and compared with NEW in the comparison
sheet, whose copied report the clipboard gives back into the file REPORT.
"""

import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from studio_driver import BUTTON, Atspi, StepFailed, Studio, run, shown, step, wait_until  # noqa: E402

KVKK = "KVKK Personal Data Redaction Shield"
COMPARE = "Legal Document Redline Comparison"


def findings(studio, sheet):
    return [n for n in studio.descendants_of(sheet) if n.get_role() == Atspi.Role.CHECK_BOX
            and n.get_state_set().contains(Atspi.StateType.SHOWING) and ": " in (n.get_name() or "")]


def scenario(arguments):
    program, data_home, pii_file, keep, kvkk_copy, old, new, report = arguments
    with Studio(program, data_home) as studio:
        step("KVKK copy with one finding unticked")
        studio.start(pii_file)
        studio.wait_log(f"Opened {os.path.basename(pii_file)}")
        studio.menu("KVKK Privacy Shield (Mask PII)…")
        sheet = studio.find(Atspi.Role.DIALOG, KVKK)
        found = wait_until("the findings", lambda: findings(studio, sheet), 60)
        shown("findings", len(found))
        kept = next((n for n in found if n.get_name().startswith(keep)), None)
        if kept is None:
            raise StepFailed(f"no finding named {keep}…: {[n.get_name() for n in found]}")
        studio.press(kept)
        wait_until("the finding to be unticked", lambda: not kept.get_state_set().contains(Atspi.StateType.CHECKED), 20)
        studio.press(studio.find(BUTTON, f"Create Anonymized Copy ({len(found) - 1})", root=sheet))
        studio.gone(Atspi.Role.DIALOG, KVKK)
        copy_title = os.path.splitext(os.path.basename(pii_file))[0] + "-kvkk.udf"
        wait_until("the anonymized copy's tab", lambda: studio.window().get_name().startswith(copy_title), 60)
        studio.menu("Save")
        studio.type_into_panel("Save UYAP UDF Document", kvkk_copy)
        studio.wait_log(f"Saved UDF to {kvkk_copy}")

        step("compare two versions and copy the report")
        studio.start_again(old)
        studio.wait_log(f"Opened {os.path.basename(old)}")
        wait_until("the older version's tab", lambda: studio.window().get_name().startswith(os.path.basename(old)), 60)
        studio.menu("Compare Two .udf Documents (Redline)…")
        sheet = studio.find(Atspi.Role.DIALOG, COMPARE)
        studio.press(studio.find(BUTTON, "Choose .udf to Compare…", root=sheet))
        studio.type_into_panel("Select Comparison .udf File", new)
        copy = studio.find(BUTTON, "Copy Report", root=sheet, timeout=60)
        clipboard = lambda: subprocess.run(["xclip", "-selection", "clipboard", "-out"],  # noqa: E731
                                           capture_output=True, timeout=30).stdout
        before = clipboard()
        studio.press(copy)
        copied = wait_until("the report on the clipboard", lambda: clipboard() != before and clipboard(), 30)
        with open(report, "wb") as out:
            out.write(copied)
        studio.press(studio.find(BUTTON, "Close", root=sheet))
        studio.gone(Atspi.Role.DIALOG, COMPARE)

        studio.quit()


if __name__ == "__main__":
    run(scenario)
