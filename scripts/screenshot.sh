#!/usr/bin/env bash
# Takes docs/screenshot.png: the real window, with its frame, in its own X
# server, playing a small drawn sequence (a bouncing ball, drawn at build
# time into build/resources/demo-frames/) loaded into all eight slots.
# Usage: scripts/screenshot.sh [PATH_TO_KADROLET [FRAMES_DIR]]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-$root/build/app/kadrolet}
frames=${2:-$(dirname "$program")/../resources/demo-frames}
[[ -x $program && -f $frames/frame8.bmp ]] || {
    echo "no program at $program or no frames in $frames; build it first (scripts/build.sh build)" >&2
    exit 1
}
frames=$(cd "$frames" && pwd)
slot_centres=$("$(dirname "$program")/../resources/print_slot_centres")
# shellcheck source=../tests/e2e/x11-session.sh
source "$root/tests/e2e/x11-session.sh"

x11_work_dir
fail() {
    echo "$*" >&2
    exit 1
}

x11_start "$work"
"$program" >"$work/kadrolet.log" 2>&1 &
app_pid=$!
# shellcheck source=../tests/e2e/main-window.sh
source "$root/tests/e2e/main-window.sh"
wait_for 30 find_main || fail "the window did not appear"
# Painted once the slots show the placeholder colour.
painted() {
    local x y
    read -r x y < <(slot_centre 1)
    [[ $(pixel "$window" "$x" "$y") == a0a080 ]]
}
wait_for 15 painted || fail "the window was not painted"

for n in 1 2 3 4 5 6 7 8; do
    load_into_slot "$n" "$frames/frame$n.bmp"
    read -r x _ < <(slot_centre "$n")
    loaded() { [[ $(pixel "$window" "$x" 30) != a0a080 ]]; }
    wait_for 10 loaded || fail "slot $n did not take its frame"
done
wait_for 10 active_is_main || fail "the main window is not active"
# Slots 5 to 8 start unticked; their check boxes sit 21 px right of the image.
for n in 5 6 7 8; do
    read -r x _ < <(slot_centre "$n")
    xdotool mousemove --window "$window" $((x - 35 + 21)) 112 click 1
done
xdotool mousemove --window "$window" 332 145 click 1
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 5 120
xdotool mousemove --window "$window" 284 277 click 1
# Mid-animation: well into the loop, with the pointer off the window.
xdotool mousemove 1000 700
sleep 1.3
import -frame -window "$window" "$work/shot.png"
mkdir -p "$root/docs"
convert "$work/shot.png" -strip "$root/docs/screenshot.png"
echo "wrote docs/screenshot.png"
