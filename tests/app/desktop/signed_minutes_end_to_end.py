# SPDX-License-Identifier: LicenseRef-Proprietary
"""signed_minutes_end_to_end.py PROGRAM DATA_HOME SIGNED_FILE COPY EDITED_COPY

A signed court minute as a lawyer handles it: opened and saved with Ctrl+S untouched, which
writes nothing and says so; a letter typed and undone, after which the banner no longer says it
was edited and Ctrl+S again writes nothing; Ctrl+Shift+S to COPY, which copies the untouched file
with its signature and says so (the window then holds COPY); Ctrl+H, which leaves the window where
it is; a word set in a shorter font from the toolbar's family menu, after which the size box and
the switches beside it are where they were; a second Ctrl+F while the caret is in the page, which
puts the keyboard back in the find field with its word selected; and Ctrl+S on the edited
document, which warns about the signature and is cancelled, and once more, where the warning's
"save as a new copy" writes EDITED_COPY without the signature and says so. The editor is then
closed without saving; the caller compares the files with what they were.
"""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from studio_driver import BUTTON, Atspi, StepFailed, Studio, keys, run, showing, shown, step, type_text, wait_until  # noqa: E402

FIND_FIELD = "Find in document…"
FAMILIES = ("Times New Roman", "Arial", "Calibri", "Tahoma", "Georgia", "Helvetica Neue", "Verdana", "Courier New")
SIGNED_WARNING = "This document is electronically signed (sign.sgn)."
EDITED_SINCE_SIGNED = "Edited since it was signed"


def page_of(studio):
    studio.wait_page_shown()
    return studio.find(Atspi.Role.DOCUMENT_WEB, "", exact=False)


def focused(node):
    return node.get_state_set().contains(Atspi.StateType.FOCUSED)


def extents(node):
    box = node.get_extents(Atspi.CoordType.SCREEN)
    return (box.x, box.y, box.width, box.height)


def toolbar_button(studio, probe, what):
    return wait_until(what, lambda: next((n for n in studio.descendants_of(studio.window())
                                          if n.get_role() in BUTTON and probe(n.get_name() or "")), None), 20)


def family_box(studio, family=None):
    return toolbar_button(studio, lambda name: name == family if family else name in FAMILIES, f"the font family box {family or ''}")


def size_box(studio):
    return toolbar_button(studio, lambda name: name.isdigit(), "the font size box")


def italic_switch(studio):
    return toolbar_button(studio, lambda name: name.startswith("Italic"), "the Italic switch")


def places(studio):
    return {"size": extents(size_box(studio)), "italic": extents(italic_switch(studio))}


def window_is_up(studio, name):
    """A minimized window goes by its icon text, which the studio leaves empty, rather than its
    title; a virtual X server without a window manager leaves it on the screen all the same."""
    frame = studio.window(10)
    return showing(frame) and (frame.get_name() or "").startswith(name)


def choose_family(studio, position):
    """Opens the family menu with the mouse and picks its entry at position (1: the first)."""
    studio.click(family_box(studio))
    time.sleep(1)
    for _ in range(position):
        keys("Down")
        time.sleep(0.2)
    keys("Return")


def scenario(arguments):
    program, _data_home, signed_file, copy, edited_copy = arguments
    name = os.path.basename(copy)
    with Studio(program, _data_home) as studio:
        studio.open(signed_file)
        studio.click(page_of(studio))

        step("Ctrl+S on the untouched signed file writes nothing and says so")
        keys("ctrl+s")
        studio.wait_log(f"Nothing to save in {signed_file}", 60)
        toast = studio.find(Atspi.Role.LABEL, "Nothing to save", exact=False, timeout=30)
        shown("toast", toast.get_name())
        if studio.find_in(studio.application(), Atspi.Role.LABEL, SIGNED_WARNING):
            raise StepFailed("the signature warning came up for an untouched document")
        if any("Saved UDF to" in message for message in studio.log_messages()):
            raise StepFailed("the untouched file was written")

        step("a letter typed and undone leaves the signed document as it was signed")
        keys("ctrl+End")
        type_text("Q")
        studio.find(Atspi.Role.LABEL, EDITED_SINCE_SIGNED, exact=False, timeout=30)
        keys("ctrl+z")
        wait_until("the banner to drop 'edited'", lambda: studio.find_in(
            studio.application(), Atspi.Role.LABEL, EDITED_SINCE_SIGNED, exact=False) is None, 30)
        studio.find(Atspi.Role.LABEL, "Saved", timeout=30)
        keys("ctrl+s")
        wait_until("a second 'Nothing to save'",
                   lambda: sum(f"Nothing to save in {signed_file}" in m for m in studio.log_messages()) == 2, 60)
        if studio.find_in(studio.application(), Atspi.Role.LABEL, SIGNED_WARNING):
            raise StepFailed("the signature warning came up for the document typed in and undone")

        step("Ctrl+Shift+S on the untouched signed file copies it with its signature and says so")
        keys("ctrl+shift+s")
        studio.type_into_panel("Save UYAP UDF Document", copy)
        studio.wait_log(f"Saved UDF to {copy}", 60)
        toast = studio.find(Atspi.Role.LABEL, "It keeps its signature", exact=False, timeout=30)
        shown("copy_toast", toast.get_name())
        studio.picture("signed-minutes-copy-toast")
        wait_until("the window to name the copy", lambda: studio.window().get_name().startswith(name), 30)

        step("Ctrl+H leaves the window where it is")
        if not window_is_up(studio, name):
            raise StepFailed("the window is not up before Ctrl+H")
        keys("ctrl+h")
        time.sleep(2)
        if not window_is_up(studio, name):
            raise StepFailed("Ctrl+H minimized the window")

        step("a shorter font from the family menu moves neither the size box nor the switches")
        keys("ctrl+End", "ctrl+shift+Left")
        before = places(studio)
        choose_family(studio, FAMILIES.index("Arial") + 1)
        family_box(studio, "Arial")
        studio.find(Atspi.Role.LABEL, "Unsaved changes", timeout=30)
        time.sleep(1)
        after = places(studio)
        shown("places_before", before)
        shown("places_after", after)
        if after != before:
            raise StepFailed(f"the controls moved: {before} -> {after}")

        step("Ctrl+F with the bar open and the caret in the page puts the keyboard in the find field")
        keys("ctrl+f")
        field = studio.find(Atspi.Role.TEXT, FIND_FIELD)
        wait_until("the find field to take the keyboard", lambda: focused(field), 20)
        type_text("ZZFIRST")
        wait_until("the find field to hold the word", lambda: studio.text_of(field) == "ZZFIRST", 20)
        studio.click(page_of(studio))
        wait_until("the page to take the keyboard", lambda: not focused(field), 20)
        keys("ctrl+f")
        wait_until("the find field to take the keyboard again", lambda: focused(field), 20)
        type_text("ZZSECOND")
        wait_until("the typed word to replace the field's", lambda: studio.text_of(field) == "ZZSECOND", 20)
        keys("Escape")
        studio.gone(Atspi.Role.TEXT, FIND_FIELD, 20)

        step("Ctrl+S on the edited signed document warns; Cancel keeps the file")
        keys("ctrl+s")
        studio.find((Atspi.Role.LABEL, Atspi.Role.DIALOG, Atspi.Role.ALERT), SIGNED_WARNING, timeout=60)
        studio.press(studio.find(BUTTON, "Cancel", timeout=20))
        studio.gone(Atspi.Role.LABEL, SIGNED_WARNING, 20)

        step("the warning's new copy writes the edited document unsigned and says so")
        studio.click(page_of(studio))
        keys("ctrl+s")
        studio.find((Atspi.Role.LABEL, Atspi.Role.DIALOG, Atspi.Role.ALERT), SIGNED_WARNING, timeout=60)
        studio.press(studio.find(BUTTON, "Save As New Copy (Recommended)", timeout=20))
        studio.type_into_panel("Save UYAP UDF Document", edited_copy)
        studio.wait_log(f"Saved UDF to {edited_copy}", 60)
        toast = studio.find(Atspi.Role.LABEL, "Saved as an unsigned copy", exact=False, timeout=30)
        shown("edited_copy_toast", toast.get_name())
        studio.picture("signed-minutes-unsigned-copy-toast")
        step("done")


if __name__ == "__main__":
    run(scenario)
