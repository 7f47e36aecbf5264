# SPDX-License-Identifier: LicenseRef-Proprietary
"""Drives the built editor as a user would, through the accessibility bus (AT-SPI).

Controls are found by their role and accessible name, as a screen reader finds them, and pressed
through their own actions; the page (a web view) gets keys and clicks through xdotool, since the
text lives in Chromium. Each step waits for what the user would wait for: a control to appear,
a line in the editor's log, a file on disk. Runs on a private session bus (dbus-run-session) and
a private X server whose DISPLAY the caller sets.
"""

import ctypes
import ctypes.util
import json
import os
import shutil
import signal
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, Gio, GLib  # noqa: E402


# A button as the bus shows it: a switch (Bold) is a toggle button.
FIND_FIELD = "Find in document…"
BUTTON = (Atspi.Role.PUSH_BUTTON, Atspi.Role.TOGGLE_BUTTON, Atspi.Role.CHECK_BOX)


# The exit status that tells the caller to skip: this machine has no accessibility bus.
NO_ACCESSIBILITY_BUS = 77


class StepFailed(Exception):
    pass


# When the driver started: each step says how far into the run it began, which tells a step
# that timed out on a loaded machine from one that waited on a window that was gone.
STARTED = time.monotonic()


def step(text):
    print(f"step: {text} (at {time.monotonic() - STARTED:.1f} s)", flush=True)


def shown(key, value):
    """Reports what the window showed, for the caller to compare with its own oracle."""
    print(f"shown: {key}={value}", flush=True)


def enable_accessibility_bus():
    """Turns the bus on as a screen reader does when it starts, so that Qt publishes its widgets."""
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    bus.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set",
                  GLib.Variant("(ssv)", ("org.a11y.Status", "IsEnabled", GLib.Variant("b", True))),
                  None, Gio.DBusCallFlags.NONE, 10000, None)


def wait_until(what, probe, timeout=60, interval=0.25):
    """Calls probe until it gives something truthy; fails the step after timeout seconds."""
    deadline = time.monotonic() + timeout
    while True:
        try:
            found = probe()
        except GLib.Error:
            # A control that goes while it is looked at (a menu closing) is looked for again.
            found = None
        if found:
            return found
        if time.monotonic() > deadline:
            raise StepFailed(f"timed out waiting for {what}")
        time.sleep(interval)


def showing(node):
    return node.get_state_set().contains(Atspi.StateType.SHOWING)


def descendants(node, depth=0):
    if node is None or depth > 60:
        return
    yield node
    for index in range(node.get_child_count()):
        child = node.get_child_at_index(index)
        yield from descendants(child, depth + 1)


class Studio:
    """One running editor: its process, its log and its accessible tree."""

    def __init__(self, program, data_home):
        self.program = program
        self.velkudf = os.path.join(os.path.dirname(program), "velkudf")
        self.log_path = os.path.join(data_home, "Quorvane", "VelkUDF", "logs", "velkudf.log")
        self.process = None

    def __enter__(self):
        return self

    def __exit__(self, kind, error, trace):
        if error is not None:
            self.picture(os.environ.get("STUDIO_DRIVER_PICTURE_NAME", "failure"))
            # An empty screen in the picture may be a crash, a quit or a window never shown.
            print(f"the editor: {self.process_state()}", file=sys.stderr, flush=True)
        self.stop()
        return False

    def process_state(self):
        if self.process is None:
            return "never started"
        status = self.process.poll()
        if status is None:
            return "still running"
        if status < 0:
            return f"ended by {signal.Signals(-status).name}"
        return f"exited with status {status}"

    @staticmethod
    def picture(name):
        """The screen as the user saw it, where the caller names a folder for pictures and
        ImageMagick's import is there to take one."""
        folder = os.environ.get("STUDIO_DRIVER_PICTURES")
        if folder and shutil.which("import"):
            os.makedirs(folder, exist_ok=True)
            subprocess.run(["import", "-window", "root", os.path.join(folder, f"{name}.png")], timeout=60, check=False)

    # The process and its log.
    def start(self, *arguments):
        self.process = subprocess.Popen([self.program, *arguments])
        self.window()
        return self

    def open(self, file):
        """Starts the editor on file and waits until its page is shown."""
        name = os.path.basename(file)
        step(f"open {name}")
        self.start(file)
        self.wait_log(f"Opened {name}")
        self.wait_page_shown()

    def start_again(self, *arguments):
        """A second start hands its arguments to the first instance and exits."""
        second = subprocess.run([self.program, *arguments], timeout=60)
        if second.returncode != 0:
            raise StepFailed(f"second start exited with {second.returncode}")

    def log_messages(self):
        try:
            with open(self.log_path, encoding="utf-8") as log:
                return [json.loads(line).get("message", "") for line in log if line.strip()]
        except FileNotFoundError:
            return []

    def wait_log(self, text, timeout=90):
        """Waits for a log line holding text; returns the line."""
        return wait_until(f"log line '{text}'",
                          lambda: next((m for m in self.log_messages() if text in m), None), timeout)

    def wait_exit(self, timeout=60):
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired as error:
            raise StepFailed(f"the editor did not quit{self.questions_up()}") from error

    def questions_up(self):
        """What a question left on the screen asks, which keeps a quit waiting for its answer."""
        try:
            app = self.application()
            alerts = [] if app is None else [node for node in descendants(app)
                                             if node.get_role() in (Atspi.Role.ALERT, Atspi.Role.DIALOG) and showing(node)]
            texts = [" / ".join(label.get_name() for label in descendants(alert)
                                if label.get_role() == Atspi.Role.LABEL and label.get_name()) or alert.get_name()
                     for alert in alerts]
        except GLib.Error as error:
            return f" (the accessibility bus did not say what it shows: {error.message})"
        return "".join(f"; a question is up: {text}" for text in texts)

    def wait_clean_exit(self):
        """Waits for the process to end and fails when it ended with an error."""
        if self.wait_exit() != 0:
            raise StepFailed("the editor quit with an error")

    def menu(self, title):
        """Runs a menu item of the window's menu bar, which needs no keyboard focus anywhere."""
        item = wait_until(f"the menu item '{title}'", lambda: self.find_in(
            self.application(), Atspi.Role.MENU_ITEM, title, only_showing=False), 30)
        self.press(item)

    def save_edit_and_quit(self, file):
        """Waits until the window shows the document edited, then saves it and quits."""
        self.find(Atspi.Role.LABEL, "Unsaved changes", timeout=60)
        self.save_and_quit(file)

    def save_and_quit(self, file):
        """Saves the document of file with Ctrl+S, waits until it is written, and quits with Ctrl+Q."""
        step("save and quit")
        self.save(file)
        keys("ctrl+q")
        self.wait_clean_exit()

    def save(self, file):
        """Saves the document of file with Ctrl+S and waits until it is written, an earlier save of it
        aside."""
        line = f"Saved UDF to {file}"
        saves = sum(message == line for message in self.log_messages())
        keys("ctrl+s")
        wait_until(f"log line '{line}' once more", lambda: sum(message == line for message in self.log_messages()) > saves, 90)

    def quit(self):
        """Quits through the menu and waits for the process to end well."""
        self.menu("Quit VelkUDF")
        self.wait_clean_exit()

    def stop(self):
        if self.process and self.process.poll() is None:
            self.process.kill()
            self.process.wait()

    # The accessible tree.
    def application(self):
        desktop = Atspi.get_desktop(0)
        for index in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(index)
            if app is not None and app.get_process_id() == self.process.pid:
                return app
        return None

    def top_level(self, role, name):
        """A showing window of the program (the studio window, a question) of role named name, looked
        for among the program's windows only, not through the page's long tree."""
        app = self.application()
        if app is None:
            return None
        windows = (app.get_child_at_index(index) for index in range(app.get_child_count()))
        return next((window for window in windows if window is not None and window.get_role() == role
                     and window.get_name() == name and showing(window)), None)

    def window_title(self):
        """The studio window's title: the shown tab's name, with a * while it is unsaved."""
        app = self.application()
        windows = [] if app is None else (app.get_child_at_index(index) for index in range(app.get_child_count()))
        return next((window.get_name() for window in windows if window is not None
                     and window.get_role() == Atspi.Role.FRAME and showing(window)), None)

    def question(self, text, document, timeout=30):
        """The question (a message box) that asks text about the tab of document. Fails at once when
        the program quit or the window no longer shows that tab, since then nobody was asked."""
        def probe():
            if self.process.poll() is not None:
                raise StepFailed(f"no question '{text}': the editor {self.process_state()}")
            title = self.window_title()
            if title is not None and not title.startswith(document):
                raise StepFailed(f"no question '{text}': the window shows '{title}', {document} was closed")
            return self.top_level(Atspi.Role.ALERT, text)
        return wait_until(f"the question '{text}'", probe, timeout)

    def answer(self, question, button):
        """Presses button of question and waits until the question is gone."""
        text = question.get_name()
        self.press(self.find(BUTTON, button, root=question, timeout=20))
        wait_until(f"the question '{text}' to go", lambda: self.top_level(Atspi.Role.ALERT, text) is None, 30)

    def x_window(self):
        """The studio window's X window, which a window manager would close."""
        title = self.window_title()
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(self.process.pid)],
                               capture_output=True, text=True, timeout=60, check=False).stdout.split()
        for window in found:
            name = subprocess.run(["xdotool", "getwindowname", window], capture_output=True, text=True, timeout=60,
                                  check=False).stdout.rstrip("\n")
            if name == title:
                return int(window)
        raise StepFailed(f"no X window of the editor is titled '{title}'")

    def window(self, timeout=90):
        """The studio window: the application's showing frame that holds the header's Open button."""
        def probe():
            app = self.application()
            if app is None:
                return None
            for index in range(app.get_child_count()):
                frame = app.get_child_at_index(index)
                if frame is not None and frame.get_role() == Atspi.Role.FRAME and showing(frame) \
                        and self.find_in(frame, Atspi.Role.PUSH_BUTTON, "Open"):
                    return frame
            return None
        return wait_until("the studio window", probe, timeout)

    def find_in(self, root, role, name, exact=True, only_showing=True):
        roles = role if isinstance(role, tuple) else (role,)
        for node in descendants(root):
            if node.get_role() not in roles or (only_showing and not showing(node)):
                continue
            label = node.get_name() or ""
            if label == name if exact else name in label:
                return node
        return None

    def find(self, role, name, exact=True, timeout=60, root=None):
        """A showing control of role whose accessible name is name (or holds it)."""
        return wait_until(f"control '{name}'",
                          lambda: self.find_in(root or self.application(), role, name, exact), timeout)

    def wait_page_shown(self, timeout=90):
        """Waits while the window says it is loading a document or building its page."""
        wait_until("the page to be shown", lambda: self.find_in(
            self.application(), (Atspi.Role.LABEL, Atspi.Role.FILLER), "Loading ", exact=False) is None, timeout)

    def labelled(self, label_name, timeout=60, root=None):
        """The control that the showing label named label_name labels (its buddy)."""
        def probe():
            label = self.find_in(root or self.application(), Atspi.Role.LABEL, label_name)
            if label is None:
                return None
            for relation in label.get_relation_set():
                if relation.get_relation_type() == Atspi.RelationType.LABEL_FOR and relation.get_n_targets():
                    return relation.get_target(0)
            return None
        return wait_until(f"the control labelled '{label_name}'", probe, timeout)

    def type_into_panel(self, title, path):
        """Types path into the name field of the file panel titled title and accepts it."""
        panel = self.find(Atspi.Role.DIALOG, title)
        field = wait_until("the panel's name field", lambda: next(
            (self.labelled(label, 1, panel) for label in ("File name:", "Directory:")
             if self.find_in(panel, Atspi.Role.LABEL, label)), None), 30)
        self.select_all_in(field)
        type_text(path)
        wait_until("the name field to hold the path", lambda: self.text_of(field) == path, 20)
        keys("Return")
        self.gone(Atspi.Role.DIALOG, title)

    @staticmethod
    def descendants_of(node):
        return descendants(node)

    def gone(self, role, name, timeout=60):
        wait_until(f"control '{name}' to go",
                   lambda: self.find_in(self.application(), role, name) is None, timeout)

    # Acting.
    @staticmethod
    def press(node):
        actions = node.get_action_iface()
        if actions is None:
            raise StepFailed(f"'{node.get_name()}' has no action")
        names = [actions.get_action_name(i) for i in range(actions.get_n_actions())]
        index = names.index("Press") if "Press" in names else 0
        actions.do_action(index)

    @staticmethod
    def centre(node):
        """The middle of node on screen. Chromium gives its document no extents; the web view
        that holds it (the nearest ancestor with a size) stands in for it."""
        extents = node.get_extents(Atspi.CoordType.SCREEN)
        while extents.width <= 0 and node.get_parent() is not None:
            node = node.get_parent()
            extents = node.get_extents(Atspi.CoordType.SCREEN)
        return extents.x + extents.width // 2, extents.y + extents.height // 2

    def select_with_find(self, word):
        """Selects word in the page with the find bar (Ctrl+F, the word, Return), and gives the page
        the keyboard back with Escape, the word selected there."""
        keys("ctrl+f")
        field = self.find(Atspi.Role.TEXT, FIND_FIELD)
        wait_until("the find field to take the keyboard", lambda: field.get_state_set().contains(Atspi.StateType.FOCUSED), 20)
        type_text(word)
        wait_until(f"the find field to hold {word}", lambda: self.text_of(field) == word, 20)
        # The keys after Escape act on the word the find selects: the program holds them until
        # the find has answered.
        keys("Return", "Escape")
        self.gone(Atspi.Role.TEXT, FIND_FIELD, 20)

    def click(self, node):
        x, y = self.centre(node)
        move_pointer(x, y)
        xdotool("click", "1")

    def choose(self, combo, item_name):
        """Opens a pop-up list and clicks one of its items, as a user picks with the mouse."""
        self.press(combo)
        item = wait_until(f"list item '{item_name}'",
                          lambda: next((n for n in descendants(combo) if n.get_role() == Atspi.Role.LIST_ITEM
                                        and n.get_name() == item_name and n.get_extents(
                                            Atspi.CoordType.SCREEN).width > 0), None), 20)
        self.click(item)

    def focus(self, node):
        """Puts the keyboard focus in node. A window without a window manager may not be the
        active one, and then only a click into the control gives it the focus."""
        focused = lambda: node.get_state_set().contains(Atspi.StateType.FOCUSED)  # noqa: E731
        node.get_component_iface().grab_focus()
        try:
            wait_until("focus", focused, 3)
        except StepFailed:
            self.click(node)
            wait_until(f"focus in '{node.get_name()}'", focused, 10)

    def select_all_in(self, field):
        """Selects what a focused text field holds, so that typing replaces it."""
        self.focus(field)
        keys("ctrl+a")

    @staticmethod
    def text_of(node):
        return node.get_text(0, node.get_character_count())


def xdotool(*arguments):
    subprocess.run(["xdotool", *arguments], check=True, timeout=60)


class _XClientMessageEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class _XEvent(ctypes.Union):
    # Xlib's XEvent is 24 longs whichever kind it holds.
    _fields_ = [("client", _XClientMessageEvent), ("size", ctypes.c_long * 24)]


def _xlib():
    xlib = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XInternAtom.restype = ctypes.c_ulong
    xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    xlib.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.POINTER(_XEvent)]
    xlib.XFlush.argtypes = [ctypes.c_void_p]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    return xlib


def close_window_after_keys(window, *combinations):
    """Presses combinations and at once asks the X window to close, as a window manager does for
    its close button or Alt+F4 (a WM_DELETE_WINDOW message). The virtual X server runs no window
    manager; the connection is opened first, so that only xdotool's exit stands between the last
    key and the close."""
    xlib = _xlib()
    display = xlib.XOpenDisplay(None)
    if not display:
        raise StepFailed("could not open the X display to close the window")
    try:
        event = _XEvent()
        event.client.type = 33  # ClientMessage
        event.client.window = window
        event.client.message_type = xlib.XInternAtom(display, b"WM_PROTOCOLS", False)
        event.client.format = 32
        event.client.data[0] = xlib.XInternAtom(display, b"WM_DELETE_WINDOW", False)
        xdotool("key", *combinations)
        xlib.XSendEvent(display, window, False, 0, ctypes.byref(event))
        xlib.XFlush(display)
    finally:
        xlib.XCloseDisplay(display)


def move_pointer(x, y):
    """Moves the pointer to x, y and waits until it is there. xdotool's --sync waits for a move
    away from where the pointer is, which never comes when it is there already (a second click
    into the page): it gives up only some 15 s later."""
    fields = dict(field.split(":", 1) for field in subprocess.run(
        ["xdotool", "getmouselocation"], capture_output=True, text=True, check=True, timeout=60).stdout.split())
    if (int(fields["x"]), int(fields["y"])) != (x, y):
        xdotool("mousemove", "--sync", str(x), str(y))


def keys(*combinations):
    xdotool("key", "--clearmodifiers", *combinations)


def type_text(text):
    """Types text where the keyboard focus is. Letters outside the X server's key map (the
    Turkish İ, ş, ğ…) make xdotool remap a key for each one, which races the program's reading of
    the map and loses letters; such text is pasted from the clipboard instead."""
    if text.isascii():
        xdotool("type", "--delay", "30", text)
        return
    # xclip stays behind to serve the clipboard; it must not hold the caller's output open.
    subprocess.run(["xclip", "-selection", "clipboard", "-in"], input=text.encode(), stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, check=True, timeout=30)
    keys("ctrl+v")


def run(scenario):
    """Runs scenario(arguments) and turns a failed step into exit status 1 with its reason."""
    try:
        enable_accessibility_bus()
    except GLib.Error as error:
        print(f"no accessibility bus: {error}", file=sys.stderr, flush=True)
        sys.exit(NO_ACCESSIBILITY_BUS)
    try:
        scenario(sys.argv[1:])
    except (StepFailed, subprocess.SubprocessError, GLib.Error) as error:
        print(f"failed: {error}", file=sys.stderr, flush=True)
        sys.exit(1)
