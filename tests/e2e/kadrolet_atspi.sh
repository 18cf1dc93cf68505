#!/usr/bin/env bash
# The program as a screen reader reads it: in its own X server and its own
# session and accessibility buses, the window's accessibility tree is read
# over the bus and checked against a table, the slots are used through a
# screen reader's actions and the keyboard (atspi_tree.py), the file dialog
# and the error box are closed every way while a listener follows the focus
# and Start and Stop are announced (atspi_heard.py), and the tree is read
# again on a GNOME desktop, where the GTK platform theme loads GTK into
# the process: each time the program is one application holding the tree.
# Screenshots go to $KADROLET_E2E_ARTIFACTS when it is set.
# Usage: kadrolet_atspi.sh PATH_TO_KADROLET
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=x11-session.sh
source "$here/x11-session.sh"
# shellcheck source=atspi-session.sh
source "$here/atspi-session.sh"

require_tools Xvfb openbox xdotool import
atspi_require
/usr/bin/python3 -c 'import PIL' 2>/dev/null || {
    echo "missing Pillow (scripts/install-deps.sh test installs python3-pil)" >&2
    exit 1
}
# Without the theme a GNOME desktop would load none, and prove nothing.
gtk_theme=$(find /usr/lib/*/qt6/plugins/platformthemes -name 'libqgtk3.so' 2>/dev/null | head -n1)
[[ -n $gtk_theme ]] || {
    echo "missing Qt's GTK platform theme (scripts/install-deps.sh test installs" \
        "qt6-gtk-platformtheme)" >&2
    exit 1
}

atspi_work_dir

x11_start "$work" || fail "no X server"
atspi_start "$work" || fail "no buses"

shots=${KADROLET_E2E_ARTIFACTS:-$work}

# Starts the program with the environment given, as when a screen reader
# runs (the toolkit serves the tree from the start); sets app_pid.
start_program() {
    env QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$@" "$program" >>"$work/kadrolet.log" 2>&1 &
    app_pid=$!
    pids+=("$app_pid")
}

# Reads the tree of the program started last; extra arguments go to
# atspi_tree.py.
read_tree() {
    local name=$1
    shift
    /usr/bin/python3 "$here/atspi_tree.py" 'Кадролёт. Версия 1.0' 30 --pid "$app_pid" "$@" \
        >"$work/$name.txt" 2>"$work/$name-failures.log" || {
        cat "$work/$name.txt" "$work/$name-failures.log" >&2
        fail "$name: what a screen reader reads or does differs from what it should"
    }
    kill -0 "$app_pid" 2>/dev/null || fail "$name: the program ended while being read"
}

stop_it() {
    kill "$app_pid" 2>/dev/null || true
    wait "$app_pid" 2>/dev/null || true
}

start_program
read_tree tree --drive "$shots"
cat "$work/tree.txt"
stop_it

# A screen reader that listens must hear the window and the focus come back
# after each modal window, as the window manager shows them, what a slot
# holds after a load, and the animation start and stop.
start_program
/usr/bin/python3 "$here/atspi_heard.py" 'Кадролёт. Версия 1.0' 30 "$shots" \
    2>"$work/heard-failures.log" || {
    cat "$work/heard-failures.log" >&2
    fail "heard: a listener missed the window, the focus or what changed"
}
stop_it

# On GNOME the GTK platform theme starts GTK inside the process, whose own
# bridge must not register the program a second time.
start_program XDG_CURRENT_DESKTOP=GNOME
read_tree gnome-tree
grep -q 'libgtk-3' "/proc/$app_pid/maps" || fail "GNOME: the GTK platform theme did not load"
stop_it
echo "PASS"
