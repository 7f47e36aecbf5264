# SPDX-License-Identifier: LicenseRef-Proprietary
"""close_after_typing_end_to_end.py PROGRAM DATA_HOME FILE

A letter typed at the end of FILE and the document closed a few milliseconds after it, with
nothing of the driver's between the key and the close: Ctrl+W and Ctrl+Q in the same run of
xdotool as the letter, and the window's close as a window manager asks for it (WM_DELETE_WINDOW)
right after that run. Each time the question about the unsaved changes must come; Cancel keeps
the tab with the letter, and Ctrl+S saves it. Then 37 keys 80 ms apart and Ctrl+W right after
the last: the status bar must say the document is unsaved while the keys still come ("shown:
unsaved after=…" tells when it did), and the question must come again. Saved and quit with
Ctrl+Q, which asks nothing; the caller finds every letter in the file.
"""

import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from studio_driver import (  # noqa: E402
    Atspi, StepFailed, Studio, close_window_after_keys, keys, run, shown, step, xdotool)

SAVED = "Saved"
UNSAVED = "Unsaved changes"
QUIT_QUESTION = "You have 1 unsaved document(s)."
STEADY_KEYS = 37
STEADY_GAP_MS = 80


def tab_question(name):
    return f'Save changes to "{name}" before closing?'


# How each round closes the document right after its letter.
CLOSINGS = (
    ("Ctrl+W", lambda studio: xdotool("key", "x", "ctrl+w"), tab_question),
    ("Ctrl+Q", lambda studio: xdotool("key", "x", "ctrl+q"), lambda name: QUIT_QUESTION),
    ("the window's close", lambda studio: close_window_after_keys(studio.x_window(), "x"), lambda name: QUIT_QUESTION),
)


def caret_at_end(studio):
    """The keyboard in the page, the caret after the document's last character, the tab saved."""
    studio.click(studio.find(Atspi.Role.DOCUMENT_WEB, "", exact=False))
    keys("ctrl+End")
    return studio.find(Atspi.Role.LABEL, SAVED, timeout=30)


def cancel_and_save(studio, file, question):
    """Cancel keeps the window and the tab, unsaved; Ctrl+S then saves what was typed."""
    name = os.path.basename(file)
    studio.answer(studio.question(question, name), "Cancel")
    title = studio.window_title()
    if title is None or not title.startswith(f"{name}*"):
        raise StepFailed(f"after Cancel the window shows '{title}', not the unsaved {name}")
    studio.find(Atspi.Role.LABEL, UNSAVED, timeout=30)
    # Without a window manager the window closing the question does not take the keyboard back;
    # a click into the page does.
    studio.click(studio.find(Atspi.Role.DOCUMENT_WEB, "", exact=False))
    studio.save(file)
    studio.find(Atspi.Role.LABEL, SAVED, timeout=30)


def steady_typing(studio, status):
    """Types the keys with xdotool's own timing and reads the status bar meanwhile; returns how
    long after the first key it said unsaved (None: not while the keys came) and how long the
    keys took."""
    typing = subprocess.Popen(["xdotool", "key", "--delay", str(STEADY_GAP_MS), *["x"] * STEADY_KEYS, "ctrl+w"])
    started = time.monotonic()
    unsaved_after = None
    while typing.poll() is None:
        if unsaved_after is None and status.get_name() == UNSAVED:
            unsaved_after = time.monotonic() - started
        time.sleep(0.02)
    if typing.returncode != 0:
        raise StepFailed(f"xdotool exited with {typing.returncode}")
    return unsaved_after, time.monotonic() - started


def scenario(arguments):
    program, data_home, file = arguments
    name = os.path.basename(file)
    with Studio(program, data_home) as studio:
        studio.open(file)

        for closing, close, question in CLOSINGS:
            step(f"a letter, then {closing} right after it")
            caret_at_end(studio)
            close(studio)
            cancel_and_save(studio, file, question(name))

        step(f"{STEADY_KEYS} keys {STEADY_GAP_MS} ms apart, then Ctrl+W right after the last")
        status = caret_at_end(studio)
        unsaved_after, typed_for = steady_typing(studio, status)
        shown("unsaved after", "never" if unsaved_after is None else f"{unsaved_after:.2f} s of {typed_for:.2f} s")
        # The last key comes a gap before Ctrl+W; the status bar must have said it before then,
        # and from the first keys on, not only once the typing paused.
        last_key = (STEADY_KEYS - 1) * STEADY_GAP_MS / 1000
        if unsaved_after is None or unsaved_after > last_key / 2:
            raise StepFailed(f"the status bar said '{SAVED}' while the keys came (unsaved after {unsaved_after} s, "
                             f"the last key at {last_key:.2f} s)")
        cancel_and_save(studio, file, tab_question(name))

        step("quit: nothing left to ask about")
        keys("ctrl+q")
        studio.wait_clean_exit()
        step("done")


if __name__ == "__main__":
    run(scenario)
