# SPDX-License-Identifier: LicenseRef-Proprietary
"""edit_window_end_to_end.py PROGRAM DATA_HOME FILE SECOND_FILE SAVE_AS_PATH

A day's work in the studio window: open FILE, hand SECOND_FILE to the running editor by a second
start, switch back to the first tab, type a word and make it bold with the toolbar, type on, set
A5 landscape and a footer with its text and page number in the inspector, save under
SAVE_AS_PATH through the save panel, type once more and quit, answering the unsaved question
with Save. The caller reads the saved file back.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from studio_driver import BUTTON, Atspi, StepFailed, Studio, keys, run, step, type_text, wait_until  # noqa: E402


def put_caret_at_end(studio):
    """Clicks into the page and puts the caret after the document's last character."""
    studio.wait_page_shown()
    page = studio.find(Atspi.Role.DOCUMENT_WEB, "", exact=False)
    studio.click(page)
    keys("ctrl+End")


def wait_status(studio, text):
    studio.find(Atspi.Role.LABEL, text, timeout=60)


def scenario(arguments):
    program, data_home, first, second, save_as = arguments
    first_name, second_name = os.path.basename(first), os.path.basename(second)
    with Studio(program, data_home) as studio:
        step(f"open {first_name}")
        studio.start(first)
        studio.wait_log(f"Opened {first_name}")

        step(f"second start with {second_name}")
        studio.start_again(second)
        studio.wait_log(f"Opened {second_name}")
        studio.find(Atspi.Role.FILLER, second_name)
        wait_until("the second tab to be active", lambda: studio.window().get_name().startswith(second_name))

        step("switch back to the first tab")
        studio.click(studio.find(Atspi.Role.FILLER, first_name))
        wait_until("the first tab to be active", lambda: studio.window().get_name().startswith(first_name))
        wait_status(studio, "Saved")

        step("type a paragraph and make a word of it bold with the toolbar")
        bold = studio.find(BUTTON, "Bold (Ctrl+B)")
        is_bold = lambda: bold.get_state_set().contains(Atspi.StateType.CHECKED)  # noqa: E731
        put_caret_at_end(studio)
        # The sample ends in a bold paragraph; the new one is cleared first, so that the bold
        # word is the toolbar's doing.
        keys("Return")
        type_text("ZZPLAIN ZZBOLD")
        keys("shift+Home")
        studio.press(studio.find(BUTTON, "Clear Formatting"))
        wait_until("the cleared paragraph to read as not bold", lambda: not is_bold(), 30)
        keys("End", "ctrl+shift+Left")
        studio.press(bold)
        # The page reports the caret's formatting back; the button lights up with it.
        wait_until("the Bold button to show the bold selection", is_bold, 30)
        keys("End")
        type_text(" ZZTYPED")
        wait_status(studio, "Unsaved changes")

        step("A5 landscape in the inspector")
        studio.press(studio.find(Atspi.Role.PAGE_TAB, "Page"))
        size = studio.labelled("Size")
        studio.choose(size, "A5 (148 × 210 mm)")
        wait_status(studio, "A5 (148 × 210 mm) · Portrait")
        studio.press(studio.find(Atspi.Role.PAGE_TAB, "Landscape"))
        wait_status(studio, "A5 (148 × 210 mm) · Landscape")

        step("footer text, then Bottom Right page numbers")
        footer = studio.find(Atspi.Role.TEXT, "Footer text…")
        studio.focus(footer)
        # The field is a draft that Return applies; the document keeps the text trimmed, so
        # the field reading it without the blanks shows the footer came back from the document.
        type_text("ZZFOOTER  ")
        keys("Return")
        wait_until("the footer text to be applied", lambda: studio.text_of(footer) == "ZZFOOTER", 60)
        studio.choose(studio.labelled("Page No"), "Bottom Right")
        wait_until("the page-number choice to show", lambda: studio.labelled("Page No").get_name() == "Bottom Right", 60)

        step("save as through the save panel")
        put_caret_at_end(studio)
        keys("ctrl+shift+s")
        studio.type_into_panel("Save UYAP UDF Document", save_as)
        studio.wait_log(f"Saved UDF to {save_as}")
        wait_until("the window to name the saved file",
                   lambda: studio.window().get_name().startswith(os.path.basename(save_as)))

        step("type once more, then quit and save when asked")
        put_caret_at_end(studio)
        type_text(" ZZAFTER")
        wait_status(studio, "Unsaved changes")
        keys("ctrl+q")
        studio.press(studio.find(BUTTON, "Save & Quit"))
        studio.wait_clean_exit()
        saved_lines = [m for m in studio.log_messages() if m == f"Saved UDF to {save_as}"]
        if len(saved_lines) != 2:
            raise StepFailed(f"expected two saves of {save_as}, the log has {len(saved_lines)}")
        step("done")


if __name__ == "__main__":
    run(scenario)
