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
# reports no child that goes.
LISTENED = HEARD + ["object:state-changed"]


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


def heard_while(program, line, bar, seconds):
    """What the bar and its panels announce after program takes line,
    waiting up to seconds for the events to settle."""
    heard = []
    loop = GLib.MainLoop()

    def on_event(event):
        source = event.source
        kind = str(event.type)
        if not any(kind.startswith(h) for h in HEARD):
            return
        if source == bar:
            heard.append((kind, ""))
        elif source is not None and source.parent == bar:
            heard.append((kind, source.name))

    for kind in LISTENED:
        pyatspi.Registry.registerEventListener(on_event, kind)
    program.stdin.write(line + "\n")
    program.stdin.flush()
    program.stdout.readline()  # the panels are set
    GLib.timeout_add(int(seconds * 1000), loop.quit)
    loop.run()
    for kind in LISTENED:
        pyatspi.Registry.deregisterEventListener(on_event, kind)
    return heard


def main():
    environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    program = subprocess.Popen([sys.argv[1], "первая|вторая"], stdin=subprocess.PIPE,
                               stdout=subprocess.PIPE, text=True, env=environment)
    failures = []
    try:
        bar = find_bar(30)
        if bar is None:
            print(f"FAIL: no status bar in a window {TITLE!r} on the bus", file=sys.stderr)
            return 1
        for line, expected in CHANGES:
            heard = heard_while(program, line, bar, 1.5)
            print(f"{line!r}: {heard}")
            if heard != expected:
                failures.append(f"panels {line!r}: heard {heard}, not {expected}")
            names = [panel.name for panel in bar]
            if names != (line.split("|") if line else []):
                failures.append(f"panels {line!r} read as {names}")
    finally:
        program.stdin.close()
        program.wait(10)
    for failure in failures:
        print(f"FAIL: {failure}", file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
