#!/usr/bin/python3
"""Reads the running program's window through the accessibility bus, as a
screen reader does, prints the tree and checks it against the table below,
and the two actions each slot image offers. It then sets the interval field
through the value interface and checks that the field settles the value
into its range and announces it.
With --pid, the program (that process) must be registered exactly once,
as one application that holds the window. With --drive DIR, it also uses
the slots as a person without a mouse does: a screen reader's actions on
the slot images and Return and Delete on a focused check box (xdotool),
checked on screenshots saved in DIR, and saves the animation through the
preview's action, read back with Pillow.
Usage: atspi_tree.py TITLE SECONDS [--pid PID] [--drive DIR]
(exit 0 when every check passes)"""
import argparse
import os
import struct
import subprocess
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
    ("spin button", "", "Интервал: 1000 = 1секунде. От 5 до 2000 мс, шаг 5",
     "Кадролёт. Версия 1.0", None,
     (300, 5, 2000, 5), "300"),
    ("push button", "Старт", "Нажми, что бы запустить анимацию!", None, None, None, None),
    ("push button", "Стоп", "Нажми, что бы остановить анимацию!", None, None, None, None),
]



def box_says(contents):
    """What a slot's check box reads: what the slot holds and its keys."""
    return f"{contents}. Enter — загрузить, Delete — сбросить"


for n in range(1, 9):
    EXPECTED += [
        ("label", str(n), "", None, None, None, None),
        ("check box", "вкл", box_says(f"Кадр {n} пуст"), None, str(n), None, None),
        ("image", "", f"{SLOT_HINT}. Кадр {n} пуст", None, str(n), None, None),
    ]

# Role names as the table spells them, whatever the version of AT-SPI
# (2.56 on Debian 13 says "button" for a push button).
ROLE_NAMES = {"button": "push button"}

# The status bar's panels, left to right, and nothing else in it.
PANELS = [row[1] for row in EXPECTED if row[3] == "status bar"]

# What each slot image offers a screen reader: (name, key binding).
SLOT_ACTIONS = [("Загрузить", "Return"), ("Сбросить", "Delete")]
# What the preview offers: saving the animation, also Ctrl+S.
PREVIEW_HINT = "Здесь Ваша картинка оживает :-)"
PREVIEW_ACTIONS = [("Сохранить", "Ctrl+S")]
# The images on screen: eight slots and the preview. The placeholder's
# holder is never shown, and must not read as shown either.
SHOWN_IMAGES = 9

PLACEHOLDER = (160, 160, 128)
RED = (255, 0, 0)
BLUE = (0, 0, 255)


def is_slot_image(row):
    return row.role == "image" and row.description.startswith(SLOT_HINT)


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


def actions_of(node):
    try:
        a = node.queryAction()
    except NotImplementedError:
        return []
    return [(a.getName(i), a.getKeyBinding(i)) for i in range(a.nActions)]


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
        self.role = ROLE_NAMES.get(node.getRoleName(), node.getRoleName())
        self.name = node.name
        self.description = node.description
        # What it lies in: the parent's name, or its role when it has none.
        self.parent = (parent.name or parent.role) if parent else None
        self.labelled_by = labelled_by(node)
        self.value = value_of(node)
        self.text = text_of(node)
        self.depth = depth
        state = node.getState()
        self.showing = state.contains(pyatspi.STATE_SHOWING)
        self.visible = state.contains(pyatspi.STATE_VISIBLE)
        self.actions = actions_of(node) if self.role == "image" else []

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
        if self.actions:
            out += " actions=" + ",".join(f"{name}({key})" for name, key in self.actions)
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


def registrations(pid):
    """The applications on the bus that belong to process pid, with the
    names of their windows."""
    found = []
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == pid:
            found.append([w.name for w in app if w is not None])
    return found


def check_registration(pid, title):
    apps = registrations(pid)
    if apps != [[title]]:
        return [f"process {pid} is registered as {len(apps)} applications with windows {apps}, "
                f"not once with the window {title!r}"]
    return []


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
    for r in shown:
        if is_slot_image(r) and r.actions != SLOT_ACTIONS:
            failures.append(f"slot image {r.labelled_by} offers {r.actions}, not {SLOT_ACTIONS}")
        if r.role == "image" and r.description == PREVIEW_HINT and r.actions != PREVIEW_ACTIONS:
            failures.append(f"the preview offers {r.actions}, not {PREVIEW_ACTIONS}")
    images = [r for r in rows if r.role == "image" and (r.visible or r.showing)]
    if len(images) != SHOWN_IMAGES:
        failures.append(f"{len(images)} images read as visible, not {SHOWN_IMAGES}: the hidden "
                        "placeholder holder is among them")
    bars = [r for r in shown if r.role == "status bar"]
    for bar in bars:
        panels = [child.name for child in bar.node]
        if panels != PANELS:
            failures.append(f"status bar panels {panels}, not {PANELS}")
    return failures


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("title")
    parser.add_argument("seconds", type=float)
    parser.add_argument("--pid", type=int)
    parser.add_argument("--drive")
    args = parser.parse_args()
    title = args.title
    window = find_window(title, args.seconds)
    if window is None:
        print(f"FAIL: no window {title!r} on the accessibility bus", file=sys.stderr)
        return 1
    rows = walk(window, None, 0, [])
    print("\n".join(r.line() for r in rows if r.showing))
    failures = check(rows)
    if args.pid is not None:
        failures += check_registration(args.pid, title)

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

    if args.drive and not failures:
        failures += drive(rows, args.drive)

    for failure in failures:
        print(f"FAIL: {failure}", file=sys.stderr)
    return 1 if failures else 0


# Using the slots without a mouse, in the real X server.

def write_bmp(path, colour, side=70):
    """A side × side 24-bit BMP of one colour."""
    row = bytes(reversed(colour)) * side
    row += b"\0" * ((4 - len(row) % 4) % 4)
    pixels = row * side
    header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, side, side, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + pixels)


def screenshot(path):
    subprocess.run(["import", "-window", "root", path], check=True)


def screen_pixel(x, y):
    out = subprocess.run(["import", "-window", "root", "-crop", f"1x1+{x}+{y}", "+repage",
                          "-depth", "8", "rgb:-"], check=True, capture_output=True).stdout
    return tuple(out[:3])


def centre(node):
    e = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return e.x + e.width // 2, e.y + e.height // 2


def wait_until(seconds, test):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if test():
            return True
        time.sleep(0.1)
    return test()


def xdotool(*words):
    return subprocess.run(["xdotool", *words], capture_output=True, text=True).stdout.split()


def windows_of(pid):
    return xdotool("search", "--onlyvisible", "--pid", str(pid))


def answer_dialog(main_window, pid, path, shot=None):
    """Types path into the file dialog the program shows and confirms it;
    False when no dialog shows. The dialog's screenshot goes to shot."""
    dialogs = []

    def shown():
        dialogs[:] = [w for w in windows_of(pid) if w != main_window]
        return bool(dialogs)

    if not wait_until(15, shown):
        return False
    subprocess.run(["xdotool", "windowactivate", "--sync", dialogs[-1]], check=False)
    wait_until(5, lambda: xdotool("getactivewindow") == [dialogs[-1]])
    subprocess.run(["xdotool", "key", "--clearmodifiers", "ctrl+a"], check=True)
    subprocess.run(["xdotool", "type", "--delay", "10", path], check=True)
    if shot:
        screenshot(shot)
    subprocess.run(["xdotool", "key", "Return"], check=True)
    return wait_until(15, lambda: xdotool("getactivewindow") == [main_window])


def slot_shows(node, colour, seconds=10):
    x, y = centre(node)
    return wait_until(seconds, lambda: screen_pixel(x, y) == colour)


def action_index(node, name):
    a = node.queryAction()
    return next(i for i in range(a.nActions) if a.getName(i) == name)


def invoke(node, name):
    """Invokes the action as a screen reader does: the seconds the call
    took, and a failure, if any."""
    a = node.queryAction()
    started = time.monotonic()
    try:
        done = a.doAction(action_index(node, name))
        failure = None if done else f"«{name}» reports it was not done"
    except Exception as e:  # a call that timed out, for one
        failure = f"«{name}» failed: {e}"
    return time.monotonic() - started, failure


def drive(rows, folder):
    failures = []
    pid = rows[0].node.get_process_id()
    main_window = xdotool("search", "--name", "^Кадролёт\\. Версия 1\\.0$")[0]
    slots = {r.labelled_by: r.node for r in rows if r.showing and is_slot_image(r)}
    boxes = {r.labelled_by: r.node for r in rows if r.showing and r.role == "check box"}
    red, blue = os.path.join(folder, "red.bmp"), os.path.join(folder, "blue.bmp")
    write_bmp(red, RED)
    write_bmp(blue, BLUE)

    # «Загрузить» on slot 2: the call comes back at once, and only then the
    # dialog opens; the file picked in it fills the slot.
    took, failure = invoke(slots["2"], "Загрузить")
    failures += [failure] if failure else []
    if took > 5:  # a call held until the dialog closes would time out (25 s)
        failures.append(f"«Загрузить» kept the screen reader waiting {took:.1f} s")
    if not answer_dialog(main_window, pid, red, os.path.join(folder, "atspi-dialog.png")):
        return failures + ["no file dialog after «Загрузить» on slot 2, or it did not close"]
    if not slot_shows(slots["2"], RED):
        failures.append("slot 2 does not show the picture loaded through «Загрузить»")
    screenshot(os.path.join(folder, "atspi-loaded.png"))

    # «Сбросить» on the loaded slot paints the placeholder over it.
    failures += [f for f in invoke(slots["2"], "Сбросить")[1:] if f]
    if not slot_shows(slots["2"], PLACEHOLDER):
        failures.append("slot 2 does not show the placeholder after «Сбросить»")
    screenshot(os.path.join(folder, "atspi-reset.png"))

    # Return and Delete on slot 3's focused check box, as typed; its tick
    # stays as it was.
    subprocess.run(["xdotool", "windowactivate", "--sync", main_window], check=False)
    box = boxes["3"]
    ticked = box.getState().contains(pyatspi.STATE_CHECKED)
    box.queryComponent().grabFocus()
    if not wait_until(5, lambda: box.getState().contains(pyatspi.STATE_FOCUSED)):
        return failures + ["slot 3's check box does not take the focus"]
    subprocess.run(["xdotool", "key", "Return"], check=True)
    if not answer_dialog(main_window, pid, blue):
        return failures + ["no file dialog after Return on slot 3's check box, or it did not close"]
    if not slot_shows(slots["3"], BLUE):
        failures.append("slot 3 does not show the picture loaded after Return")
    screenshot(os.path.join(folder, "keys-loaded.png"))
    subprocess.run(["xdotool", "key", "Delete"], check=True)
    if not slot_shows(slots["3"], PLACEHOLDER):
        failures.append("slot 3 does not show the placeholder after Delete")
    screenshot(os.path.join(folder, "keys-reset.png"))
    if box.getState().contains(pyatspi.STATE_CHECKED) != ticked:
        failures.append("Return or Delete changed the tick of slot 3's check box")

    # «Сохранить» on the preview: the call comes back at once, then the save
    # dialog takes a typed path, and the file holds the four ticked slots,
    # the placeholder each, as Pillow reads them.
    preview = next(r.node for r in rows if r.showing and r.description == PREVIEW_HINT)
    took, failure = invoke(preview, "Сохранить")
    failures += [failure] if failure else []
    if took > 5:
        failures.append(f"«Сохранить» kept the screen reader waiting {took:.1f} s")
    saved = os.path.join(folder, "atspi-saved.gif")
    if not answer_dialog(main_window, pid, saved, os.path.join(folder, "atspi-save-dialog.png")):
        return failures + ["no save dialog after «Сохранить» on the preview, or it did not close"]
    if not wait_until(10, lambda: os.path.exists(saved)):
        return failures + ["«Сохранить» saved no file"]
    from PIL import Image  # only this check needs Pillow
    with Image.open(saved) as image:
        frames = []
        for index in range(image.n_frames):
            image.seek(index)
            frames.append(image.convert("RGB").getpixel((35, 35)))
    if frames != [PLACEHOLDER] * 4:
        failures.append(f"the file saved through «Сохранить» holds the frames {frames}")
    return failures


if __name__ == "__main__":
    sys.exit(main())
