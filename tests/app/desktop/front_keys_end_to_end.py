# SPDX-License-Identifier: LicenseRef-Proprietary
"""front_keys_end_to_end.py PROGRAM DATA_HOME LONG_FILE SHORT_FILE FOLDER

Keys typed while another document comes to the front go to that document, in order, on a
machine kept busy (a busy loop per processor): a word typed at once and 100, 300 and 500 ms
after a tab's click, Ctrl+Tab, Ctrl+N, Ctrl+O and a tab's closing (Ctrl+W), the long document
LONG_FILE on one side of the switch or the other; after a click and Ctrl+Tab also one digit every
250 ms from the switch on (Ctrl+O's switch starts once its panel has gone: a key typed before
goes to the panel). Each time the word must stand at the start of the new front document's first
line (its page puts the caret there) and nowhere else: the document is saved and read back with
velkudf. New documents are saved in FOLDER, and so are
the copies Ctrl+O opens. Then the long document copied whole (Ctrl+A, Ctrl+C), Ctrl+N before the
copy is done, Ctrl+V and a word: the new document holds the copy and the word. At the end Ctrl+Q
asks nothing: no document left behind was marked changed by keys meant for another. Prints
"shown: first-line <file>=<text>" for each file it saved, for the caller to read back.
"""

import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from studio_driver import Atspi, StepFailed, Studio, keys, run, shown, step, type_text, wait_until, xdotool  # noqa: E402

DELAYS_MS = (0, 100, 300, 500)
SAVE_PANEL = "Save UYAP UDF Document"
OPEN_PANEL = "Open UDF or Office Document"


class BusyMachine:
    """A busy loop per processor, as other programs keep a lawyer's machine busy."""

    def __enter__(self):
        self.loops = [subprocess.Popen([sys.executable, "-c", "while True: pass"]) for _ in range(os.cpu_count() or 2)]
        return self

    def __exit__(self, *_):
        for loop in self.loops:
            loop.kill()
            loop.wait()
        return False


class FrontKeys:
    """The running editor and what each file's first line must read."""

    def __init__(self, studio, folder):
        self.studio = studio
        self.folder = folder
        self.window = None
        self.words = (f"q{chr(97 + i // 26)}{chr(97 + i % 26)}" for i in range(26 * 26))
        self.first_lines = {}

    def first_line(self, path):
        text = subprocess.run([self.studio.velkudf, "text", path], capture_output=True, text=True, timeout=120,
                              check=True).stdout
        return text.split("\n", 1)[0]

    def know(self, path):
        self.first_lines[path] = self.first_line(path)

    def title(self):
        return self.studio.window_title() or ""

    def wait_front(self, name, edited):
        """Waits until the window shows the document name, marked unsaved when edited."""
        mark = f"{name}*" if edited else f"{name} "
        wait_until(f"{name} in front{' with the keys' if edited else ''}", lambda: self.title().startswith(mark), 120)

    def save(self, path):
        """Ctrl+S; a document without a file goes to path through the save panel."""
        line = f"Saved UDF to {path}"
        saves = sum(message == line for message in self.studio.log_messages())
        keys("ctrl+s")
        if path not in self.first_lines:
            self.through_panel(SAVE_PANEL, path)
        wait_until(f"the save of {os.path.basename(path)}",
                   lambda: sum(message == line for message in self.studio.log_messages()) > saves, 120)

    def panel(self, title):
        # Only the program's windows: the long page's tree below the studio window is not walked.
        return wait_until(f"the panel '{title}'", lambda: self.studio.top_level(Atspi.Role.DIALOG, title), 60)

    def fill_panel(self, title, path):
        panel = self.panel(title)
        field = self.studio.labelled("File name:", 30, panel)
        self.studio.select_all_in(field)
        type_text(path)
        wait_until("the name field to hold the path", lambda: self.studio.text_of(field) == path, 20)

    def through_panel(self, title, path, *after):
        """Fills the panel with path and accepts it; once it has gone, the studio window takes the
        keyboard back (without a window manager nothing else gives it back) and xdotool runs after."""
        self.fill_panel(title, path)
        keys("Return")
        wait_until(f"the panel '{title}' to go", lambda: self.studio.top_level(Atspi.Role.DIALOG, title) is None, 60,
                   interval=0.02)
        xdotool("windowfocus", "--sync", self.window, *after)

    def typed(self, path, word, edited=True):
        """The word the round typed stands at the start of the saved first line of path."""
        name = os.path.basename(path)
        self.wait_front(name, edited)
        self.save(path)
        before = self.first_lines.get(path, "")
        expected = word + before
        got = self.first_line(path)
        if got != expected:
            raise StepFailed(f"{name} starts '{got[:60]}', not '{expected[:60]}'")
        self.first_lines[path] = got
        shown(f"first-line {name}", got)

    def chip(self, name):
        return self.studio.find(Atspi.Role.FILLER, name)


def at(delay_ms, word, spacing_ms=30):
    """xdotool's commands that wait delay_ms and type word, a key every spacing_ms."""
    return ["sleep", f"{delay_ms / 1000:.3f}", "type", "--delay", str(spacing_ms), word]


def tab_switches(front, long_file, short_file):
    """A click on a tab and Ctrl+Tab at every delay, to and fro between the two documents, and the
    digits a quarter of a second apart."""
    chips = {path: front.studio.centre(front.chip(os.path.basename(path))) for path in (long_file, short_file)}
    shown_now = long_file
    for kind in ("a click on the tab", "Ctrl+Tab"):
        for delay in DELAYS_MS + (None,):
            target = long_file if shown_now == short_file else short_file
            word = next(front.words) + ("1234" if delay is None else "")
            spacing = 250 if delay is None else 30
            step(f"{kind} to {os.path.basename(target)}, '{word}' after {delay or 0} ms")
            if kind == "Ctrl+Tab":
                xdotool("key", "--clearmodifiers", "ctrl+Tab", *at(delay or 0, word, spacing))
            else:
                x, y = chips[target]
                xdotool("mousemove", "--sync", str(x), str(y))
                xdotool("click", "1", *at(delay or 0, word, spacing))
            front.typed(target, word)
            shown_now = target
    return shown_now


def new_documents(front, long_file):
    """Ctrl+N from the long document, then the new one closed with Ctrl+W: the long one again."""
    for index, delay in enumerate(DELAYS_MS):
        new = os.path.join(front.folder, f"yeni-{index}.udf")
        word = next(front.words)
        step(f"Ctrl+N from the long document, '{word}' after {delay} ms")
        xdotool("key", "--clearmodifiers", "ctrl+n", *at(delay, word))
        wait_until("the new document in front with the word", lambda: front.title().startswith("Untitled")
                   and "*" in front.title(), 120)
        front.save(new)
        got = front.first_line(new)
        if got != word:
            raise StepFailed(f"the new document starts '{got[:60]}', not '{word}'")
        front.first_lines[new] = got
        shown(f"first-line {os.path.basename(new)}", got)

        word = next(front.words)
        step(f"Ctrl+W closes the new document, '{word}' after {delay} ms into the long one")
        xdotool("key", "--clearmodifiers", "ctrl+w", *at(delay, word))
        front.typed(long_file, word)


def opened_copies(front, long_file, short_file):
    """Ctrl+O from the long document opens a copy of the short one or of the long one in turn, each
    closed again with Ctrl+W, which brings the long document to the front."""
    for index, delay in enumerate(DELAYS_MS):
        source = short_file if index % 2 == 0 else long_file
        copy = os.path.join(front.folder, f"kopya-{index}-{os.path.basename(source)}")
        shutil.copyfile(source, copy)
        front.know(copy)
        word = next(front.words)
        step(f"Ctrl+O opens {os.path.basename(copy)}, '{word}' after {delay} ms")
        keys("ctrl+o")
        front.through_panel(OPEN_PANEL, copy, *at(delay, word))
        front.typed(copy, word)

        word = next(front.words)
        step(f"Ctrl+W closes {os.path.basename(copy)}, '{word}' after {delay} ms")
        xdotool("key", "--clearmodifiers", "ctrl+w", *at(delay, word))
        front.typed(long_file, word)


def copy_then_new(front, long_file):
    """The long document copied whole, Ctrl+N before the copy is done, Ctrl+V and a word."""
    new = os.path.join(front.folder, "yapistirilan.udf")
    word = next(front.words)
    step("Ctrl+A, Ctrl+C in the long document, Ctrl+N, Ctrl+V and a word")
    front.studio.click(front.studio.find(Atspi.Role.DOCUMENT_WEB, "", exact=False, timeout=120))
    xdotool("key", "--clearmodifiers", "ctrl+a", "ctrl+c", "ctrl+n", "ctrl+v", *at(0, word))
    wait_until("the new document unsaved", lambda: front.title().startswith("Untitled") and "*" in front.title(), 300)
    front.save(new)
    shown("pasted-into", os.path.basename(new))


def scenario(arguments):
    program, data_home, long_file, short_file, folder = arguments
    with Studio(program, data_home) as studio:
        front = FrontKeys(studio, folder)
        for path in (long_file, short_file):
            front.know(path)
        step("open the short and the long document")
        studio.start(short_file, long_file)
        studio.wait_log(f"Opened {os.path.basename(long_file)}")
        front.wait_front(os.path.basename(long_file), False)
        studio.wait_page_shown(300)
        front.window = str(studio.x_window())
        # The keyboard in the page, as the lawyer clicks into it.
        studio.click(studio.find(Atspi.Role.DOCUMENT_WEB, "", exact=False, timeout=120))
        with BusyMachine():
            if tab_switches(front, long_file, short_file) != long_file:
                raise StepFailed("the switches did not end at the long document")
            new_documents(front, long_file)
            opened_copies(front, long_file, short_file)
            copy_then_new(front, long_file)
        step("quit: no document is left unsaved")
        keys("ctrl+q")
        studio.wait_clean_exit()
        step("done")


if __name__ == "__main__":
    run(scenario)
