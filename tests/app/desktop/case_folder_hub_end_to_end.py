# SPDX-License-Identifier: LicenseRef-Proprietary
"""case_folder_hub_end_to_end.py PROGRAM DATA_HOME FOLDER FILE_COUNT OUTPUT_FOLDER QUERY...

The case-folder hub on a folder opened from the command line: each QUERY searched, every
signature verified, then an export of the folder to PDF into OUTPUT_FOLDER closed after a few
files, and a second export into the same folder (from a second start that opens the hub again)
closed once it has gone further than the first. Prints what the hub showed as "shown: KEY=VALUE"
lines for the caller to compare with the command-line tool.
"""

import os
import re
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from studio_driver import BUTTON, Atspi, StepFailed, Studio, keys, run, shown, step, type_text, wait_until  # noqa: E402

HUB = "Case Folder Hub (.udf)"


def hub_text_field(studio, hub):
    return wait_until("the hub's search field", lambda: next(
        (n for n in studio.descendants_of(hub) if n.get_role() == Atspi.Role.TEXT and n.get_state_set().contains(
            Atspi.StateType.SHOWING)), None), 30)


def search(studio, hub, query, previous_summary):
    """Searches query; the caller orders the queries so that each summary differs from the last."""
    field = hub_text_field(studio, hub)
    studio.select_all_in(field)
    type_text(query)
    wait_until(f"the field to hold {query}", lambda: studio.text_of(field) == query, 20)
    keys("Return")
    summary = wait_until(f"the summary of the search for {query}", lambda: next(
        (n.get_name() for n in studio.descendants_of(hub) if n.get_role() == Atspi.Role.LABEL
         and (n.get_name() or "").startswith("Scanned ") and n.get_name() != previous_summary), None), 120)
    found = re.search(r"Found (\d+) matching", summary)
    if not found:
        raise StepFailed(f"no count in the summary: {summary}")
    shown(f"search {query}", found.group(1))
    return summary


def pill(studio, hub, mark):
    label = next((n.get_name() for n in studio.descendants_of(hub)
                  if n.get_role() == Atspi.Role.LABEL and (n.get_name() or "").startswith(mark + " ")), None)
    return int(label.split(" ")[1]) if label else 0


def choose_output_folder(studio, folder):
    studio.press(studio.find(BUTTON, "Choose Output Folder…"))
    studio.type_into_panel("Choose Output Folder…", folder)
    studio.find(BUTTON, os.path.basename(folder))


def progress_done(studio, hub):
    """The number of the file the export is at, from the progress text "PDF (n/total) name"."""
    for node in studio.descendants_of(hub):
        match = re.match(r"PDF \((\d+)/(\d+)\) ", node.get_name() or "") if node.get_role() == Atspi.Role.LABEL else None
        if match:
            return int(match.group(1))
    return 0


def pdfs(folder):
    return sorted(name for name in os.listdir(folder) if name.endswith(".pdf"))


def export_until(studio, output, past):
    """Starts the export to PDF into output and closes the hub once the run is past file past."""
    hub = studio.find(Atspi.Role.DIALOG, HUB)
    studio.press(studio.find(Atspi.Role.PAGE_TAB, "Batch Export", root=hub))
    choose_output_folder(studio, output)
    studio.press(studio.find(BUTTON, "Start Batch Conversion", root=hub))
    wait_until(f"the export to pass file {past}", lambda: progress_done(studio, hub) > past, 300, interval=0.1)
    studio.press(studio.find(BUTTON, "Close", root=hub))
    studio.gone(Atspi.Role.DIALOG, HUB)
    # The run stops before its next file: at most the file in hand is still written.
    time.sleep(2)
    settled = pdfs(output)
    time.sleep(4)
    if pdfs(output) != settled:
        raise StepFailed(f"the export went on after the hub closed: {len(settled)} then {len(pdfs(output))} files")
    return len(settled)


def scenario(arguments):
    program, data_home, folder, file_count, output, *queries = arguments
    file_count = int(file_count)
    with Studio(program, data_home) as studio:
        step("open the folder: the hub comes up")
        studio.start(folder)
        hub = studio.find(Atspi.Role.DIALOG, HUB, timeout=90)

        summary = None
        for query in queries:
            step(f"search {query}")
            summary = search(studio, hub, query, summary)

        step("verify every signature")
        studio.press(studio.find(Atspi.Role.PAGE_TAB, "Verify E-Signs", root=hub))
        studio.press(studio.find(BUTTON, "Verify All E-Signatures in Folder", root=hub))
        wait_until("every file to be verified",
                   lambda: sum(pill(studio, hub, mark) for mark in ("✓", "—", "✗")) == file_count, 180)
        for mark in ("✓", "—", "✗"):
            shown(f"verify {mark}", pill(studio, hub, mark))

        step("export to PDF, closing the hub after a few files")
        first = export_until(studio, output, 2)
        shown("first export files", first)

        step("open the hub again by a second start and export into the same folder")
        studio.start_again(folder)
        second = export_until(studio, output, first + 2)
        shown("second export files", second - first)

        step("quit")
        studio.quit()


if __name__ == "__main__":
    run(scenario)
