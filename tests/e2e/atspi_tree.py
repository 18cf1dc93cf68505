#!/usr/bin/python3
"""Reads the running program's window through the accessibility bus, as a
screen reader does, prints the tree and checks it against the table below.
It then sets the interval field through the value interface and checks that
the field settles the value into its range and announces it.
Usage: atspi_tree.py TITLE SECONDS   (exit 0 when every row matches)"""
import sys
import time

import pyatspi
from gi.repository import GLib

SLOT_HINT = "Щелкни, что бы загрузить картинку"

# What a screen reader must read: (role, name, description, what it lies
# in, what labels it, value as (value, minimum, maximum, step), text).
# None leaves a column unchecked.
EXPECTED = [
    ("frame", "Кадролёт. Версия 1.0", None, None, None, None, None),
    ("panel", " Просмотр анимации ", "", "Кадролёт. Версия 1.0", None, None, None),
    ("image", "", "Здесь Ваша картинка оживает :-)", " Просмотр анимации ",
     " Просмотр анимации ", None, None),
    ("status bar", "", "", "Кадролёт. Версия 1.0", None, None, None),
    ("label", " Разработчик: команда Кадролёт", "", "status bar", None, None, None),
    ("label", "mailto: kadrolet@example.org", "", "status bar", None, None, None),
    ("label", "https://kadrolet.example.org", "", "status bar", None, None, None),
    ("label", "Апрель 2003г", "", "status bar", None, None, None),
    ("spin button", "", "Интервал: 1000 = 1секунде", "Кадролёт. Версия 1.0", None,
     (300, 5, 2000, 5), "300"),
    ("push button", "Старт", "Нажми, что бы запустить анимацию!", None, None, None, None),
    ("push button", "Стоп", "Нажми, что бы остановить анимацию!", None, None, None, None),
]
for n in range(1, 9):
    EXPECTED += [
        ("label", str(n), "", None, None, None, None),
        ("check box", "вкл", "", None, str(n), None, None),
        ("image", "", SLOT_HINT, None, str(n), None, None),
    ]

# The status bar's panels, left to right, and nothing else in it.
PANELS = [row[1] for row in EXPECTED if row[3] == "status bar"]


def labelled_by(node):
    names = []
    for relation in node.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            names += [relation.getTarget(i).name for i in range(relation.getNTargets())]
    return ",".join(names) or None


def value_of(node):
    try:
        v = node.queryValue()
    except NotImplementedError:
        return None
    return tuple(int(x) for x in (v.currentValue, v.minimumValue, v.maximumValue,
                                  v.minimumIncrement))


def text_of(node):
    try:
        t = node.queryText()
    except NotImplementedError:
        return None
    return t.getText(0, t.characterCount)


def values_announced(node, change, seconds=10):
    """The values node announces while change runs, as a screen reader
    hears them: value-change events, waited for up to seconds."""
    heard = []
    loop = GLib.MainLoop()

    def on_event(event):
        if event.source == node:
            heard.append(int(event.source.queryValue().currentValue))
            loop.quit()

    pyatspi.Registry.registerEventListener(on_event, "object:property-change:accessible-value")
    GLib.timeout_add_seconds(seconds, loop.quit)
    GLib.idle_add(lambda: change() and False)
    loop.run()
    pyatspi.Registry.deregisterEventListener(on_event, "object:property-change:accessible-value")
    return heard


class Row:
    def __init__(self, node, parent, depth):
        self.node = node
        self.role = node.getRoleName()
        self.name = node.name
        self.description = node.description
        # What it lies in: the parent's name, or its role when it has none.
        self.parent = (parent.name or parent.role) if parent else None
        self.labelled_by = labelled_by(node)
        self.value = value_of(node)
        self.text = text_of(node)
        self.depth = depth
        self.showing = node.getState().contains(pyatspi.STATE_SHOWING)

    def line(self):
        out = f"{'  ' * self.depth}{self.role} {self.name!r}"
        if self.description:
            out += f" description={self.description!r}"
        if self.labelled_by:
            out += f" labelled-by={self.labelled_by!r}"
        if self.value:
            out += " value=%d range=%d..%d step=%d" % self.value
        if self.text is not None:
            out += f" text={self.text!r}"
        return out

    def matches(self, expected):
        got = (self.role, self.name, self.description, self.parent, self.labelled_by,
               self.value, self.text)
        return all(want is None or want == have for want, have in zip(expected, got))


def walk(node, parent, depth, rows):
    row = Row(node, parent, depth)
    rows.append(row)
    for child in node:
        if child is not None:
            walk(child, row, depth + 1, rows)
    return rows


def find_window(title, seconds):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        for app in pyatspi.Registry.getDesktop(0):
            if app is None:
                continue
            for window in app:
                if window is not None and window.name == title:
                    return window
        time.sleep(0.2)
    return None


def check(rows):
    failures = []
    # Only what is on screen counts: the hidden placeholder panel is not.
    shown = [r for r in rows if r.showing]
    for expected in EXPECTED:
        if not any(r.matches(expected) for r in shown):
            failures.append(f"nothing on screen reads as {expected}")
    for expected in EXPECTED:
        if expected[0] in ("check box", "image") and expected[4] is not None:
            count = sum(1 for r in shown if r.matches(expected))
            if count != 1:
                failures.append(f"{count} controls read as {expected}, not one")
    bars = [r for r in shown if r.role == "status bar"]
    for bar in bars:
        panels = [child.name for child in bar.node]
        if panels != PANELS:
            failures.append(f"status bar panels {panels}, not {PANELS}")
    return failures


def main():
    title, seconds = sys.argv[1], float(sys.argv[2])
    window = find_window(title, seconds)
    if window is None:
        print(f"FAIL: no window {title!r} on the accessibility bus", file=sys.stderr)
        return 1
    rows = walk(window, None, 0, [])
    print("\n".join(r.line() for r in rows if r.showing))
    failures = check(rows)

    # A screen reader sets the interval past its maximum: the field keeps
    # its range, its text says so, and it announces the new value.
    spin = next((r.node for r in rows if r.role == "spin button"), None)
    if spin is not None:
        announced = values_announced(spin, lambda: setattr(spin.queryValue(), "currentValue", 2500))
        settled = (value_of(spin), text_of(spin))
        if settled != ((2000, 5, 2000, 5), "2000"):
            failures.append(f"interval set to 2500 reads {settled}, not 2000 in 5..2000")
        if 2000 not in announced:
            failures.append(f"the interval announced {announced}, not its new value 2000")

    for failure in failures:
        print(f"FAIL: {failure}", file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
