# SPDX-License-Identifier: LicenseRef-Proprietary
"""case_folder_hub_end_to_end.py PROGRAM DATA_HOME FOLDER FILE_COUNT OUTPUT_FOLDER QUERY...

The case-folder hub on a folder opened from the command line: each QUERY searched (the last one
finds the signed files imzali.udf and degistirilmis.udf, whose cards' marks are read once their
signatures are checked), every signature verified, then an export of the folder to PDF into
OUTPUT_FOLDER closed after a few files, and a second export into the same folder (from a second
start that opens the hub again) closed once it has gone further than the first. Then, in a hub
opened once more, a search for "tutanak" scrolled ten notches with the wheel, changed and run
again, and a click 0.3 s after Enter on the open button that stood under the pointer: the document
it opens must be that card's. Last, the two signed files opened and their tabs closed, and the
start page's marks of them read. Prints what the program showed as "shown: KEY=VALUE" lines for
the caller to compare with the command-line tool.
"""

import os
import re
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from studio_driver import (BUTTON, Atspi, StepFailed, Studio, keys, run, showing, shown, step, type_text,  # noqa: E402
                           wait_until, xdotool)

HUB = "Case Folder Hub (.udf)"
CHECKING = "Signed; checking the signature…"
MARKS = ("Signature verified", "Signature does not verify", CHECKING)
# Where a card's open button lies, from the card's right edge and top (the list's margin beside
# the card, the card's padding, and into the button), as the card delegate lays it out.
BUTTON_FROM_RIGHT = 16 + 12 + 25
BUTTON_FROM_TOP = 12 + 13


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


def cards(studio, hub):
    return [n for n in studio.descendants_of(hub) if n.get_role() == Atspi.Role.LIST_ITEM and showing(n)]


def card_mark(studio, hub, name):
    """What the mark of the search card of name says once its signature's check has ended."""
    def probe():
        card = next((n for n in cards(studio, hub) if n.get_name() == name), None)
        said = card.get_description() if card is not None else None
        return said if said and said != CHECKING else None
    return wait_until(f"the check of {name}'s signature", probe, 60)


def recent_mark(studio, name):
    """What the mark on the start page's card of the recent document name says, once checked."""
    def probe():
        card = studio.find_in(studio.application(), BUTTON, name)
        if card is None:
            return None
        said = next((n.get_name() for n in studio.descendants_of(card) if n.get_name() in MARKS), None)
        return said if said != CHECKING else None
    return wait_until(f"the start page's mark of {name}", probe, 60)


def searching(studio, hub):
    """Whether the hub shows a search's progress, "(n/total) name"."""
    return any(n.get_role() == Atspi.Role.LABEL and re.match(r"\(\d+/\d+\) ", n.get_name() or "")
               for n in studio.descendants_of(hub))


def click_while_searching_again(studio, folder):
    """Scrolls the results of a search, runs another from the field, and clicks 0.3 s after Enter
    where a card's open button stood: the card it opens, and the card that stood there."""
    studio.start_again(folder)
    hub = studio.find(Atspi.Role.DIALOG, HUB, timeout=90)
    search(studio, hub, "tutanak", None)
    results = wait_until("the list of results", lambda: next(
        (n for n in studio.descendants_of(hub) if n.get_role() in (Atspi.Role.LIST, Atspi.Role.TABLE, Atspi.Role.TREE_TABLE)
         and showing(n)), None), 30)
    x, y = studio.centre(results)
    xdotool("mousemove", "--sync", str(x), str(y))
    xdotool("click", "--repeat", "10", "--delay", "50", "5")
    time.sleep(1)

    def card_at(px, py):
        for card in cards(studio, hub):
            box = card.get_extents(Atspi.CoordType.SCREEN)
            if box.x <= px < box.x + box.width and box.y <= py < box.y + box.height:
                return card
        return None
    card = wait_until("the card under the pointer", lambda: card_at(x, y), 20)
    box = card.get_extents(Atspi.CoordType.SCREEN)
    under = card.get_name()
    bx, by = box.x + box.width - BUTTON_FROM_RIGHT, box.y + BUTTON_FROM_TOP
    if (card_at(bx, by) or card).get_name() != under:
        raise StepFailed(f"the open button of {under} is not where it was looked for")
    shown("under the pointer", under)

    # The pointer is on the button before Enter, and the search is seen running before the
    # click is due: on a loaded machine, moving the pointer and walking the hub's cards after
    # the wait took long enough for the search to end before the click.
    xdotool("mousemove", "--sync", str(bx), str(by))
    field = hub_text_field(studio, hub)
    studio.focus(field)
    keys("End", "BackSpace", "Return")
    entered = time.monotonic()
    time.sleep(0.1)
    if not searching(studio, hub):
        raise StepFailed("the search had ended before the click")
    time.sleep(max(0.0, entered + 0.3 - time.monotonic()))
    xdotool("click", "1")
    studio.gone(Atspi.Role.DIALOG, HUB)
    # "Opened <file name> (signed=…, words=…)".
    opened = re.search(r"Opened (.+?) \(", studio.wait_log("Opened "))
    shown("opened after the new search", opened.group(1) if opened else "")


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

        step("the signed cards show what the checks of their signatures found")
        for name in ("imzali.udf", "degistirilmis.udf"):
            shown(f"card mark {name}", card_mark(studio, hub, name))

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

        step("a new search leaves the card under the pointer where it stands")
        click_while_searching_again(studio, folder)

        step("the start page marks the recent signed files by the checks of their signatures")
        signed = ("imzali.udf", "degistirilmis.udf")
        studio.start_again(*(os.path.join(folder, name) for name in signed))
        for name in signed:
            studio.wait_log(f"Opened {name}")
        for _ in range(3):
            studio.menu("Close Current Tab")
            time.sleep(0.5)
        studio.find(Atspi.Role.LABEL, "Recent UDF Documents", timeout=60)
        for name in signed:
            shown(f"recent mark {name}", recent_mark(studio, name))

        step("quit")
        studio.quit()


if __name__ == "__main__":
    run(scenario)
