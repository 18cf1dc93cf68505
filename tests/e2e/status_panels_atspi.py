"""Changes a status bar's panels in a program of its own (status_panels)
and checks what a screen reader hears of each change on the accessibility
bus: a panel whose text changes reports its new name, and panels that come
or go change the bar's children.
Usage: status_panels_atspi.py PATH_TO_STATUS_PANELS"""

import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

TITLE = "status panels"

# Each change: the panels' texts, then what a listener hears, as (event
# type, the name of the panel it is about, or "" for the bar).
CHANGES = [
    ("первая|новая", [("object:property-change:accessible-name", "новая")]),
    ("первая|новая", []),
    ("первая|новая|третья", [("object:children-changed:add", "")]),
    ("первая", [("object:children-changed:remove", ""), ("object:children-changed:remove", "")]),
    ("", [("object:children-changed:remove", "")]),
]
HEARD = ["object:property-change:accessible-name", "object:children-changed"]
# A screen reader also listens for state changes, without which the toolkit
# reports no child that goes. The window's new name after each line comes
# last of all its events; its kind is registered last, so that once the
# program sends it, it knows of every listener.
LISTENED = ["object:children-changed", "object:state-changed",
            "object:property-change:accessible-name"]
# However slow the machine: how long the program may take to hear of the
# listeners, and to answer one line.
READY_SECONDS = 90
LINE_SECONDS = 60


def find_bar(seconds):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        for app in pyatspi.Registry.getDesktop(0):
            for window in app or []:
                if window is not None and window.name == TITLE:
                    for child in window:
                        if child is not None and child.getRoleName() == "status bar":
                            return child
        time.sleep(0.2)
    return None


class Listener:
    """What the bar and its panels announce, line by line, as (event type,
    panel name or "" for the bar); the window's name after line N,
    "status panels N", marks the end of that line's events."""

    def __init__(self):
        self.bar = None
        self.heard = []
        self.lines_done = 0
        for kind in LISTENED:
            pyatspi.Registry.registerEventListener(self.on_event, kind)

    def on_event(self, event):
        kind = str(event.type)
        source = event.source
        if source is None or self.bar is None:
            return
        if kind.startswith("object:property-change:accessible-name") and \
                source.getRoleName() == "frame":
            name = source.name or ""
            if name.startswith(TITLE + " "):
                self.lines_done = max(self.lines_done, int(name[len(TITLE) + 1:]))
                return
        if not any(kind.startswith(h) for h in HEARD):
            return
        if source == self.bar:
            self.heard.append((kind, ""))
        elif source.parent == self.bar:
            self.heard.append((kind, source.name))

    def pump_until(self, done, seconds):
        """Takes in events until done() holds or seconds pass; whether it holds."""
        loop = GLib.MainLoop()
        deadline = time.monotonic() + seconds

        def check():
            if done() or time.monotonic() >= deadline:
                loop.quit()
                return False
            return True

        GLib.timeout_add(20, check)
        loop.run()
        return done()


class Program:
    """status_panels, fed one line at a time."""

    def __init__(self, path, first):
        environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        self.process = subprocess.Popen([path, first], stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, text=True, env=environment)
        self.lines = 0

    def send(self, line):
        self.process.stdin.write(line + "\n")
        self.process.stdin.flush()
        self.process.stdout.readline()  # the panels are set
        self.lines += 1
        return self.lines

    def close(self):
        self.process.stdin.close()
        self.process.wait(30)


def heard_after(listener, program, line):
    """What the bar and its panels announce once program takes line, or
    None when the program's end-of-line mark never comes."""
    listener.heard = []
    n = program.send(line)
    if not listener.pump_until(lambda: listener.lines_done >= n, LINE_SECONDS):
        return None
    return listener.heard


def wait_until_heard(listener, program, line):
    """Sends line, which changes nothing, until the program's mark of it is
    heard: from then on the program sends every event listened for."""
    deadline = time.monotonic() + READY_SECONDS
    while time.monotonic() < deadline:
        n = program.send(line)
        if listener.pump_until(lambda: listener.lines_done >= n, 3):
            return True
    return False


def main():
    first = "первая|вторая"
    listener = Listener()
    program = Program(sys.argv[1], first)
    failures = []
    try:
        listener.bar = find_bar(READY_SECONDS)
        if listener.bar is None:
            print(f"FAIL: no status bar in a window {TITLE!r} on the bus", file=sys.stderr)
            return 1
        if not wait_until_heard(listener, program, first):
            print(f"FAIL: nothing heard from {TITLE!r} in {READY_SECONDS} s", file=sys.stderr)
            return 1
        for line, expected in CHANGES:
            heard = heard_after(listener, program, line)
            print(f"{line!r}: {heard}")
            if heard is None:
                failures.append(f"panels {line!r}: the program's mark of the line never came")
            elif heard != expected:
                failures.append(f"panels {line!r}: heard {heard}, not {expected}")
            names = [panel.name for panel in listener.bar]
            if names != (line.split("|") if line else []):
                failures.append(f"panels {line!r} read as {names}")
    finally:
        program.close()
    for failure in failures:
        print(f"FAIL: {failure}", file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
