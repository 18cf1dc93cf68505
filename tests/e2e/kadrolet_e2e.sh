#!/usr/bin/env bash
# The program as a person uses it, in its own X server: it starts with its
# title and client area, loads a picture into a slot through the file dialog,
# reports a missing file, plays the enabled frames in order and exits with 0
# when its window is closed.
# Usage: kadrolet_e2e.sh PATH_TO_KADROLET PATH_TO_PRINT_SLOT_CENTRES
set -euo pipefail
program=$1
slot_centres=$("$2") # "x y" of each slot image's centre, slot 1 first
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=x11-session.sh
source "$here/x11-session.sh"

require_tools Xvfb openbox xdotool xwininfo xprop wmctrl import

x11_work_dir

fail() {
    echo "FAIL: $*" >&2
    if [[ -n ${window:-} ]]; then
        if import -window root "$work/failure.png" 2>/dev/null; then
            cp "$work/failure.png" "${KADROLET_E2E_ARTIFACTS:-/tmp}/kadrolet-e2e-failure.png" || true
        fi
    fi
    exit 1
}

# Writes a WIDTH × HEIGHT 24-bit BMP of one colour.
write_bmp() {
    local path=$1 w=$2 h=$3 r=$4 g=$5 b=$6
    local row=$(((w * 3 + 3) / 4 * 4))
    local size=$((row * h))
    le() { # VALUE BYTES, as printf escapes
        local v=$1 n=$2 i out=
        for ((i = 0; i < n; i++)); do
            out+=$(printf '\\%03o' $(((v >> (8 * i)) & 255)))
        done
        printf '%s' "$out"
    }
    local header pixelrow x
    header="BM$(le $((54 + size)) 4)$(le 0 4)$(le 54 4)"
    header+="$(le 40 4)$(le "$w" 4)$(le "$h" 4)$(le 1 2)$(le 24 2)$(le 0 4)$(le "$size" 4)"
    header+="$(le 2835 4)$(le 2835 4)$(le 0 4)$(le 0 4)"
    local px
    px="$(le "$b" 1)$(le "$g" 1)$(le "$r" 1)"
    pixelrow=
    for ((x = 0; x < w; x++)); do pixelrow+=$px; done
    for ((x = w * 3; x < row; x++)); do pixelrow+='\000'; done
    {
        printf '%b' "$header"
        for ((x = 0; x < h; x++)); do printf '%b' "$pixelrow"; done
    } >"$path"
}

red_bmp=$work/red.bmp
blue_bmp=$work/blue.bmp
write_bmp "$red_bmp" 70 70 255 0 0
write_bmp "$blue_bmp" 70 70 0 0 255
[[ $(stat -c %s "$red_bmp") -eq $((54 + 212 * 70)) ]] || fail "the test's BMP writer"

x11_start "$work" || fail "no X server"

# Arguments on the command line change nothing.
"$program" --an-argument another >"$work/kadrolet.log" 2>&1 &
app_pid=$!

# shellcheck source=main-window.sh
source "$here/main-window.sh"
wait_for 30 find_main || fail "no window titled «Кадролёт. Версия 1.0»"
wait_for 10 sh -c "xwininfo -id $window | grep -q 'Map State: IsViewable'" || fail "window not shown"

geometry=$(xwininfo -id "$window")
width=$(awk '/^  Width:/ {print $2}' <<<"$geometry")
height=$(awk '/^  Height:/ {print $2}' <<<"$geometry")
[[ "$width x $height" == "665 x 312" ]] || fail "client area is $width x $height, not 665 x 312"

# It can be neither maximised nor resized; minimising works.
actions=$(xprop -id "$window" _NET_WM_ALLOWED_ACTIONS)
[[ $actions == *_NET_WM_ACTION_MINIMIZE* ]] || fail "the window cannot be minimised"
[[ $actions != *MAXIMIZE* && $actions != *_NET_WM_ACTION_RESIZE* ]] ||
    fail "the window offers to be maximised or resized: $actions"
wmctrl -i -r "$window" -b add,maximized_vert,maximized_horz
xdotool windowsize "$window" 900 500
# The window manager takes requests in order: once minimised, it has
# answered the two above.
timeout 15 xdotool windowminimize --sync "$window" || fail "minimising did not finish"
xprop -id "$window" WM_STATE | grep -q 'Iconic' || fail "the window did not minimise"
restored() {
    xdotool windowactivate "$window" 2>/dev/null
    xprop -id "$window" WM_STATE | grep -q 'Normal' && active_is_main
}
wait_for 15 restored || fail "the window did not come back from minimised"
geometry=$(xwininfo -id "$window")
size=$(awk '/^  Width:/ {w=$2} /^  Height:/ {h=$2} END {print w " x " h}' <<<"$geometry")
[[ $size == "665 x 312" ]] || fail "the window was resized to $size"

# Points in the window's client area.
preview=(333 217)
interval_field=(332 145)
start_button=(284 277)

placeholder=a0a080
red=ff0000
blue=0000ff

slot_pixel() { # N: the colour at the centre of slot N's picture
    local x y
    read -r x y < <(slot_centre "$1")
    pixel "$window" "$x" "$y"
}
wait_slot() { # SECONDS N COLOUR
    local seconds=$1 n=$2 colour=$3
    shown() { [[ $(slot_pixel "$n") == "$colour" ]]; }
    wait_for "$seconds" shown
}
wait_slot 15 2 "$placeholder" || fail "slot 2 does not show the placeholder"

load_into_slot 2 "$red_bmp"
wait_for 10 active_is_main || fail "the file dialog did not close"
wait_slot 10 2 "$red" || fail "slot 2 does not show the loaded picture"

# A name that does not exist: the standard error report.
load_into_slot 3 "$work/missing.bmp"
find_box() { box=$(xdotool search --name '^Кадролёт$' 2>/dev/null | head -n1); [[ -n $box ]]; }
wait_for 15 find_box || fail "no message box titled «Кадролёт» for a missing file"
if [[ -n ${KADROLET_E2E_ARTIFACTS:-} ]]; then
    import -window "$box" "$KADROLET_E2E_ARTIFACTS/kadrolet-e2e-error.png" 2>/dev/null || true
fi
wmctrl -i -c "$box"
box_gone() { ! xdotool search --name '^Кадролёт$' >/dev/null 2>&1; }
wait_for 10 box_gone || fail "the message box did not close"
[[ $(slot_pixel 3) == "$placeholder" ]] || fail "a failed load changed slot 3"

load_into_slot 3 "$blue_bmp"
wait_for 10 active_is_main || fail "the file dialog did not close"
wait_slot 10 3 "$blue" || fail "slot 3 does not show the loaded picture"

# Slots 1 to 4 are ticked: placeholder, red, blue, placeholder, then again.
play_and_expect "$placeholder" "$red" "$blue" "$placeholder" "$red"

# Closing the window while it plays ends the program normally.
wmctrl -i -c "$window"
wait_program_exit 20 || fail "the program did not exit after its window was closed"
((exit_status == 0)) || fail "exit code $exit_status, not 0"
echo "e2e: passed"
