# SPDX-License-Identifier: LicenseRef-Proprietary
"""keyboard_end_to_end.py PROGRAM DATA_HOME TABLE_FILE FILE

Where the keys go, as a lawyer types: FILE and TABLE_FILE (a document that opens with a table)
are opened; the caret put in TABLE_FILE's table brings the table tools, which go at once when FILE's tab is
shown and, back in TABLE_FILE, follow its own caret out of the table and into it again. In FILE: a word typed at the end
and saved; Ctrl+F, a word and Return go into the find field and leave the document unchanged;
Escape gives the keyboard back to the page, where the next word lands after the first; the
toolbar's find button does the same. The word is selected, the Edit menu opened with F10 and
the arrow keys and with Alt+E has Copy enabled, and Copy puts the word on the clipboard. Saved
and quit; the caller reads FILE back.
"""

import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from studio_driver import BUTTON, Atspi, StepFailed, Studio, keys, run, step, type_text, wait_until  # noqa: E402


FIND_FIELD = "Find in document…"


def page_of(studio):
    studio.wait_page_shown()
    return studio.find(Atspi.Role.DOCUMENT_WEB, "", exact=False)


def caret_at_end(studio):
    studio.click(page_of(studio))
    keys("ctrl+End")


def wait_status(studio, text):
    studio.find(Atspi.Role.LABEL, text, timeout=60)


def table_tools_shown(studio):
    return studio.find_in(studio.application(), Atspi.Role.LABEL, "Table Tools") is not None


def caret_into_table(studio):
    """Puts the caret in the first cell of the table the document opens with (the document's very
    start stands before the table)."""
    studio.click(page_of(studio))
    keys("ctrl+Home", "Right")


def show_tab(studio, name):
    studio.click(studio.find(Atspi.Role.FILLER, name))
    wait_until(f"{name} to be shown", lambda: studio.window().get_name().startswith(name))


def focused(node):
    return node.get_state_set().contains(Atspi.StateType.FOCUSED)


def enabled(node):
    states = node.get_state_set()
    return states.contains(Atspi.StateType.ENABLED) and states.contains(Atspi.StateType.SENSITIVE)


def clipboard():
    return subprocess.run(["xclip", "-selection", "clipboard", "-out"], capture_output=True, timeout=30,
                          check=False).stdout.decode("utf-8", "replace")


def find_field(studio):
    return studio.find(Atspi.Role.TEXT, FIND_FIELD)


def search_without_writing(studio, word):
    """The find field has the keyboard: the word and Return go there, the document stays saved."""
    field = find_field(studio)
    wait_until("the find field to take the keyboard", lambda: focused(field), 20)
    type_text(word)
    keys("Return")
    wait_until(f"the find field to hold {word}", lambda: studio.text_of(field) == word, 20)
    # The page reports an edit within a fraction of a second; a word typed into it would show.
    time.sleep(2)
    wait_status(studio, "Saved")
    if studio.find_in(studio.application(), Atspi.Role.LABEL, "Unsaved changes"):
        raise StepFailed("the search word went into the document")


def close_with_escape(studio):
    keys("Escape")
    studio.gone(Atspi.Role.TEXT, FIND_FIELD, 20)


def edit_menu_copy(studio):
    return wait_until("the Edit menu's Copy", lambda: studio.find_in(studio.application(), Atspi.Role.MENU_ITEM, "Copy"), 20)


def close_menus(studio):
    for _ in range(4):
        if studio.find_in(studio.application(), Atspi.Role.MENU_ITEM, "Copy") is None:
            return
        keys("Escape")
        time.sleep(0.3)
    raise StepFailed("the menus did not close")


def scenario(arguments):
    program, data_home, table_file, file = arguments
    table_name, name = os.path.basename(table_file), os.path.basename(file)
    with Studio(program, data_home) as studio:
        step(f"open {table_name} and {name}")
        studio.start(table_file, file)
        studio.wait_log(f"Opened {name}")

        step("the caret in a table brings the table tools; showing the other tab takes them away")
        show_tab(studio, table_name)
        caret_into_table(studio)
        wait_until("the table tools", lambda: table_tools_shown(studio), 30)
        show_tab(studio, name)
        wait_until("the table tools to go with the tab", lambda: not table_tools_shown(studio), 10)

        step("a word typed at the end and saved")
        caret_at_end(studio)
        type_text(" ZZBEFORE")
        wait_status(studio, "Unsaved changes")
        keys("ctrl+s")
        studio.wait_log(f"Saved UDF to {file}")
        wait_status(studio, "Saved")

        step("Ctrl+F, a word and Return go into the find field")
        keys("ctrl+f")
        search_without_writing(studio, "ZZFIND")

        step("Escape, then typing writes at the caret the page had")
        close_with_escape(studio)
        type_text("ZZBACK")
        wait_status(studio, "Unsaved changes")
        keys("ctrl+s")
        wait_status(studio, "Saved")

        step("the toolbar's find button does the same")
        studio.press(studio.find(BUTTON, "Find & Replace (Ctrl+F)"))
        field = find_field(studio)
        search_without_writing(studio, "ZZTOOL")
        if studio.text_of(field) != "ZZTOOL":
            raise StepFailed(f"the field's earlier word was not replaced: {studio.text_of(field)!r}")
        close_with_escape(studio)
        type_text("ZZEND")
        wait_status(studio, "Unsaved changes")

        step("the Edit menu opened with F10 has Copy enabled for the selected word")
        keys("ctrl+shift+Left")
        subprocess.run(["xclip", "-selection", "clipboard", "-in"], input=b"", stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, check=True, timeout=30)
        keys("F10")
        studio.find(Atspi.Role.MENU_ITEM, "Quit VelkUDF", timeout=20)
        keys("Right", "Right")
        copy = edit_menu_copy(studio)
        wait_until("Copy to be enabled", lambda: enabled(copy), 10)
        studio.press(copy)
        wait_until("the selected word on the clipboard", lambda: clipboard() == "ZZBEFOREZZBACKZZEND", 20)
        close_menus(studio)

        step("and with Alt+E")
        keys("alt+e")
        copy = edit_menu_copy(studio)
        wait_until("Copy to be enabled", lambda: enabled(copy), 10)
        close_menus(studio)

        step("back in the table's tab the tools follow that page's own caret")
        show_tab(studio, table_name)
        caret_at_end(studio)
        wait_until("the table tools to go with the caret below the table", lambda: not table_tools_shown(studio), 10)
        caret_into_table(studio)
        wait_until("the table tools", lambda: table_tools_shown(studio), 30)

        step("save the file and quit")
        show_tab(studio, name)
        keys("ctrl+s")
        wait_status(studio, "Saved")
        keys("ctrl+q")
        studio.wait_clean_exit()
        step("done")


if __name__ == "__main__":
    run(scenario)
