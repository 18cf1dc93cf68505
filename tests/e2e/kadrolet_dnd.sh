#!/usr/bin/env bash
# Files dragged from another program onto the slots of the real program, in
# its own X server: one file loads into the slot it is dropped on; several
# fill that slot and the ones after it up to slot 8, a broken one among them
# getting the error report while the rest still load, and no drop taken
# while the report is up; an address off this computer gets a message and
# changes nothing; while the animation plays the drag is refused. The drag source is our own small Qt program, driven with
# the mouse.
# Usage: kadrolet_dnd.sh PATH_TO_KADROLET PATH_TO_PRINT_SLOT_CENTRES PATH_TO_DRAG_SOURCE
set -euo pipefail
program=$1
slot_centres=$("$2") # "x y" of each slot image's centre, slot 1 first
drag_source=$3
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=x11-session.sh
source "$here/x11-session.sh"

require_tools Xvfb openbox xdotool xwininfo wmctrl import
# ImageMagick 7 names its tool magick; 6 has only convert.
image_magick() {
    if type -P magick >/dev/null; then
        magick "$@"
    else
        convert "$@"
    fi
}

x11_work_dir

fail() {
    echo "FAIL: $*" >&2
    import -window root "${KADROLET_E2E_ARTIFACTS:-/tmp}/kadrolet-dnd-failure.png" 2>/dev/null || true
    exit 1
}

# Keeps a screenshot of WINDOW as NAME.png when artifacts are asked for.
snapshot() {
    if [[ -n ${KADROLET_E2E_ARTIFACTS:-} ]]; then
        import -window "$2" "$KADROLET_E2E_ARTIFACTS/kadrolet-dnd-$1.png" 2>/dev/null || true
    fi
}

# Flat 70 × 70 pictures, 24 bits a pixel, and one that is no picture.
for colour in red blue yellow; do
    image_magick -size 70x70 "xc:$colour" -type TrueColor "BMP3:$work/$colour.bmp"
done
echo "not a picture" >"$work/broken.bmp"
placeholder=a0a080
red=ff0000
blue=0000ff
yellow=ffff00

x11_start "$work" || fail "no X server"

"$program" >"$work/kadrolet.log" 2>&1 &
app_pid=$!
# shellcheck source=main-window.sh
source "$here/main-window.sh"
wait_for 30 find_main || fail "no main window"
wait_for 10 sh -c "xwininfo -id $window | grep -q 'Map State: IsViewable'" || fail "window not shown"

slot_colour() { # N
    local x y
    read -r x y < <(slot_centre "$1")
    pixel "$window" "$x" "$y"
}
slot_shows() { [[ $(slot_colour "$1") == "$2" ]]; }
expect_slots() { # COLOUR OF SLOT 1 ... COLOUR OF SLOT 8
    local n=1 colour
    for colour in "$@"; do
        wait_for 10 slot_shows "$n" "$colour" || fail "slot $n shows $(slot_colour "$n"), not $colour"
        n=$((n + 1))
    done
}
expect_slots "$placeholder" "$placeholder" "$placeholder" "$placeholder" \
    "$placeholder" "$placeholder" "$placeholder" "$placeholder"

find_box() { box=$(xdotool search --name '^Кадролёт$' 2>/dev/null | head -n1); [[ -n $box ]]; }
box_gone() { ! xdotool search --name '^Кадролёт$' >/dev/null 2>&1; }
close_box() {
    wmctrl -i -c "$box"
    wait_for 10 box_gone || fail "the message box did not close"
}

# One file onto slot 2.
drag_to_slot 2 "file://$work/red.bmp"
[[ $answer == copy ]] || fail "slot 2 did not take the file: $answer"
expect_slots "$placeholder" "$red" "$placeholder" "$placeholder" \
    "$placeholder" "$placeholder" "$placeholder" "$placeholder"

# Four onto slot 6: blue into 6, the broken file reported and 7 left alone,
# yellow into 8 once the report is closed, and the last one has no slot.
drag_to_slot 6 "file://$work/blue.bmp" "file://$work/broken.bmp" "file://$work/yellow.bmp" \
    "file://$work/red.bmp"
[[ $answer == copy ]] || fail "slot 6 did not take the files: $answer"
wait_for 15 find_box || fail "no error report for the broken file"
slot_shows 6 "$blue" || fail "slot 6 does not show the first file"
slot_shows 8 "$placeholder" || fail "the drop went on before the report was closed"
snapshot broken root
# While the report is up, the window takes no drop, as it takes no click.
drag_to_slot 1 "file://$work/red.bmp"
[[ $answer == ignore ]] || fail "slot 1 took a drop under the error report: $answer"
close_box
expect_slots "$placeholder" "$red" "$placeholder" "$placeholder" \
    "$placeholder" "$blue" "$placeholder" "$yellow"

# An address on the web: a message, and slot 1 stays as it was.
drag_to_slot 1 "https://example.org/red.bmp"
[[ $answer == copy ]] || fail "slot 1 did not take the address: $answer"
wait_for 15 find_box || fail "no message for an address off this computer"
snapshot remote root
close_box
expect_slots "$placeholder" "$red" "$placeholder" "$placeholder" \
    "$placeholder" "$blue" "$placeholder" "$yellow"

# While the animation plays the slots refuse the drag.
start_button=(284 277)
xdotool mousemove --window "$window" "${start_button[@]}" click 1
drag_to_slot 4 "file://$work/yellow.bmp"
[[ $answer == ignore ]] || fail "slot 4 took a drop while the animation plays: $answer"
sleep 0.5
box_gone || fail "a refused drop showed a message"
expect_slots "$placeholder" "$red" "$placeholder" "$placeholder" \
    "$placeholder" "$blue" "$placeholder" "$yellow"
snapshot playing "$window"

wmctrl -i -c "$window"
wait_program_exit 20 || fail "the program did not exit after its window was closed"
((exit_status == 0)) || fail "exit code $exit_status, not 0"
echo "dnd e2e: passed"
