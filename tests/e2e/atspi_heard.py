#!/usr/bin/python3
"""What a screen reader listening on the accessibility bus hears while the
program is used from the keyboard.
The file dialog and the error box are closed every way a keyboard user
does; after each, the listener must have heard the main window come back
with the slot's check box focused, the window must read as active with that
box focused when asked afresh (a screen reader that hears no focus and finds
no active window says nothing more, whatever the user types), and a slot
that loaded must have told what it holds now.
Then Start, Stop and the stop that comes by itself when the last box is
unticked must each be announced.
Usage: atspi_heard.py TITLE SECONDS DIR  (exit 0 when every check passes)"""
import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

import atspi_tree as tree

# What a screen reader listens for to follow the focus.
EVENTS = ["focus:", "object:state-changed:focused", "object:state-changed:active",
          "window:activate", "window:deactivate", "object:property-change:accessible-description",
          "object:state-changed:showing", "object:announcement"]


class Listener:
    """Events heard from the program, as (type, role, name, detail1)."""

    def __init__(self):
        self.heard = []
        # What the program announced: through the toolkit's announcement
        # (Qt 6.8 on), or a notification shown (before).
        self.announced = []
        for event in EVENTS:
            pyatspi.Registry.registerEventListener(self.on_event, event)

    def on_event(self, event):
        try:
            what = (event.source.getRoleName(), event.source.name)
        except Exception:  # an object of the dialog that has gone already
            what = ("gone", "")
        self.heard.append((event.type, *what, event.detail1))
        if event.type.startswith("object:announcement"):
            self.announced.append(str(event.any_data))
        elif event.type.startswith("object:state-changed:showing") and event.detail1 and \
                what[0] == "notification":
            self.announced.append(what[1])

    def pump(self, seconds):
        """Takes in the events that arrive within seconds."""
        loop = GLib.MainLoop()
        GLib.timeout_add(int(seconds * 1000), loop.quit)
        loop.run()

    def run(self, command):
        """Runs command while taking in events."""
        process = subprocess.Popen(command)
        while process.poll() is None:
            self.pump(0.05)
        return process.returncode

    def wait(self, seconds, test):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            if test():
                return True
            self.pump(0.1)
        return test()


def key(listener, *keys):
    listener.run(["xdotool", "key", "--clearmodifiers", *keys])


def states_afresh(node):
    """The node's states as the program reports them now, not as the
    listener's cache remembers them."""
    node.clear_cache()
    return node.getState()


def window_is(listener, window):
    """True once window is the one the window manager has activated."""
    return listener.wait(15, lambda: tree.xdotool("getactivewindow") == [window])


def other_window(listener, pid, main_window):
    """The program's window that shows beside the main one (the dialog or the
    error box), once it has the focus; None when none shows."""
    found = []

    def shown():
        found[:] = [w for w in tree.windows_of(pid) if w != main_window]
        return bool(found) and tree.xdotool("getactivewindow") == [found[-1]]

    return found[-1] if listener.wait(15, shown) else None


def tab_to(listener, name, most=8):
    """Tab until the listener hears the focus on the button name: the
    dialog's own order of Tab stops may differ between versions."""
    for _ in range(most):
        del listener.heard[:]
        key(listener, "Tab")
        listener.pump(0.3)
        if any(e[0] == "focus:" and tree.ROLE_NAMES.get(e[1], e[1]) == "push button" and
               e[2] == name for e in listener.heard):
            return True
    return False


def press_keys(listener, keys):
    """Presses the keys in turn; "Tab to NAME" tabs to the button NAME.
    False when that button never takes the focus."""
    for k in keys:
        if k.startswith("Tab to «"):
            if not tab_to(listener, k[len("Tab to «"):-1]):
                return False
        else:
            key(listener, k)
    return True


def type_path(listener, path):
    # The dialog opens with the places list focused; a typed "/" takes the
    # typing to the file name field, whose completer then pops up.
    key(listener, "ctrl+a")
    listener.run(["xdotool", "type", "--delay", "20", path])
    listener.pump(0.5)


# Each way of closing: (what the user does, the file typed, the keys that
# close the dialog, the keys that close the error box or None when no error
# comes, the colour the slot shows afterwards or None when it keeps its own).
# A slot that loads tells a listener what it holds now.
MISSING = "/nonexistent/missing.bmp"
CASES = [
    ("Return in the file name field", "red", ["Return"], None, tree.RED),
    ("Escape twice: the completer, then the dialog", "blue", ["Escape", "Escape"], None, None),
    ("Space on «Открыть»", "blue", ["Escape", "Tab to «Открыть»", "space"], None, tree.BLUE),
    ("Alt+F4: the window manager closes the dialog", "red", ["Escape", "alt+F4"], None, None),
    ("Return on a missing file, Return on the error box", MISSING, ["Return"], ["Return"], None),
    ("Return on a missing file, Escape on the error box", MISSING, ["Return"], ["Escape"], None),
    ("Return on a missing file, Space on the error box", MISSING, ["Return"], ["space"], None),
]


def check_described(listener, way, slot, box, image, name, loaded):
    """What the slot's box and image read afresh, and that a listener heard
    both change when the slot loaded."""
    failures = []
    contents = f"Кадр {slot}: focus-{name}.bmp, 70 × 70" if loaded else f"Кадр {slot} пуст"
    for node, says in ((box, tree.box_says(contents)), (image, f"{tree.SLOT_HINT}. {contents}")):
        node.clear_cache()
        if node.description != says:
            failures.append(f"{way}: slot {slot}'s {node.getRoleName()} reads "
                            f"{node.description!r}, not {says!r}")
        heard = ("object:property-change:accessible-description", node.getRoleName(),
                 node.name, 0) in listener.heard
        if loaded and not heard:
            failures.append(f"{way}: a listener heard no new description of slot {slot}'s "
                            f"{node.getRoleName()}")
    return failures


def close_each_way(listener, rows, folder):
    failures = []
    window = rows[0].node
    pid = window.get_process_id()
    main_window = tree.xdotool("search", "--name", "^Кадролёт\\. Версия 1\\.0$")[0]
    boxes = {r.labelled_by: r.node for r in rows if r.showing and r.role == "check box"}
    slots = {r.labelled_by: r.node for r in rows if r.showing and tree.is_slot_image(r)}
    files = {"red": os.path.join(folder, "focus-red.bmp"),
             "blue": os.path.join(folder, "focus-blue.bmp")}
    tree.write_bmp(files["red"], tree.RED)
    tree.write_bmp(files["blue"], tree.BLUE)
    listener.run(["xdotool", "windowactivate", "--sync", main_window])
    for number, (way, name, dialog_keys, box_keys, colour) in enumerate(CASES, start=1):
        slot = str(number)
        box = boxes[slot]
        box.queryComponent().grabFocus()
        if not listener.wait(5, lambda: states_afresh(box).contains(pyatspi.STATE_FOCUSED)):
            failures.append(f"{way}: slot {slot}'s check box does not take the focus")
            continue
        key(listener, "Return")
        dialog = other_window(listener, pid, main_window)
        if dialog is None:
            failures.append(f"{way}: no file dialog after Return on slot {slot}'s check box")
            continue
        type_path(listener, files.get(name, name))
        shot = os.path.join(folder, f"focus-{number}-dialog.png")
        tree.screenshot(shot)
        del listener.heard[:]
        if not press_keys(listener, dialog_keys):
            failures.append(f"{way}: the button never took the focus")
            key(listener, "Escape")
            continue
        if box_keys:
            error_box = other_window(listener, pid, dialog)
            if error_box is None or error_box == main_window:
                failures.append(f"{way}: no error box")
                continue
            tree.screenshot(os.path.join(folder, f"focus-{number}-error.png"))
            del listener.heard[:]
            key(listener, *box_keys)
        if not window_is(listener, main_window):
            failures.append(f"{way}: the main window did not come back (see {shot})")
            continue
        focus_heard = lambda: ("focus:", "check box", "вкл", 0) in listener.heard
        listener.wait(5, focus_heard)
        listener.pump(0.5)
        if not focus_heard():
            failures.append(f"{way}: the listener heard no focus on a check box, only "
                            f"{listener.heard}")
        if ("window:activate", "frame", window.name, 0) not in listener.heard:
            failures.append(f"{way}: the listener heard the main window not activated, only "
                            f"{listener.heard}")
        if not states_afresh(window).contains(pyatspi.STATE_ACTIVE):
            failures.append(f"{way}: the main window reads as inactive")
        if not states_afresh(box).contains(pyatspi.STATE_FOCUSED):
            failures.append(f"{way}: slot {slot}'s check box reads as not focused")
        if colour and not tree.slot_shows(slots[slot], colour):
            failures.append(f"{way}: slot {slot} does not show the picture")
        failures += check_described(listener, way, slot, box, slots[slot], name, bool(colour))
    return failures


PLAYS = "Анимация запущена"
STOPPED = "Анимация остановлена"
STOPPED_BY_ITSELF = "Анимация остановлена: ни один кадр не включён"


def check_announced(listener, rows):
    """Start, Stop, and the stop when the last box is unticked, each pressed
    with Space where the focus is, are announced once each."""
    failures = []
    buttons = {r.name: r.node for r in rows if r.role == "push button"}
    boxes = [r.node for r in rows if r.showing and r.role == "check box"]

    def press(node, *keys):
        node.queryComponent().grabFocus()
        listener.wait(5, lambda: states_afresh(node).contains(pyatspi.STATE_FOCUSED))
        key(listener, *keys)

    def expect(what, *messages):
        listener.wait(5, lambda: listener.announced == list(messages))
        listener.pump(0.5)
        if listener.announced != list(messages):
            failures.append(f"{what}: announced {listener.announced}, not {list(messages)}")
        del listener.announced[:]

    del listener.announced[:]
    press(buttons["Старт"], "space")
    expect("Space on «Старт»", PLAYS)
    press(buttons["Стоп"], "space")
    expect("Space on «Стоп»", STOPPED)
    press(buttons["Стоп"], "space")
    expect("Space on «Стоп» while stopped")
    press(buttons["Старт"], "space")
    expect("Space on «Старт» again", PLAYS)
    for box in boxes:
        if states_afresh(box).contains(pyatspi.STATE_CHECKED):
            press(box, "space")
    expect("the last box unticked while playing", STOPPED_BY_ITSELF)
    return failures


def main():
    title, seconds, folder = sys.argv[1], float(sys.argv[2]), sys.argv[3]
    listener = Listener()
    window = tree.find_window(title, seconds)
    if window is None:
        print(f"FAIL: no window {title!r} on the accessibility bus", file=sys.stderr)
        return 1
    rows = tree.walk(window, None, 0, [])
    failures = close_each_way(listener, rows, folder)
    failures += check_announced(listener, rows)
    for failure in failures:
        print(f"FAIL: {failure}", file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
