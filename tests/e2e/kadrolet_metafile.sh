#!/usr/bin/env bash
# Metafiles as a person uses them, in the program's own X server: an EMF
# and a WMF, their names typed into the file dialog, show in their slots,
# play in the preview after «Старт» with the other enabled frames, and after
# «Стоп» a right click puts the placeholder over one. Each file is a disc on
# a flat ground (tests/metafile/fixtures), so its colours can be read back.
# Usage: kadrolet_metafile.sh PATH_TO_KADROLET PATH_TO_PRINT_SLOT_CENTRES FIXTURE_DIR
set -euo pipefail
program=$1
slot_centres=$("$2") # "x y" of each slot image's centre, slot 1 first
fixtures=$3
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=x11-session.sh
source "$here/x11-session.sh"

require_tools Xvfb openbox xdotool xwininfo xprop wmctrl import

emf=$fixtures/ink_disc.emf # 102 × 60: a yellow disc on blue
wmf=$fixtures/lo_disc.wmf  # 94 × 57: a red disc on green
for f in "$emf" "$wmf"; do
    [[ -r $f ]] || {
        echo "FAIL: no fixture $f" >&2
        exit 1
    }
done

x11_work_dir

fail() {
    echo "FAIL: $*" >&2
    if [[ -n ${window:-} ]] && import -window root "$work/failure.png" 2>/dev/null; then
        cp "$work/failure.png" "${KADROLET_E2E_ARTIFACTS:-/tmp}/kadrolet-metafile-failure.png" || true
    fi
    exit 1
}

# Keeps a screenshot of the window to look at, when asked for.
screenshot() {
    if [[ -n ${KADROLET_E2E_ARTIFACTS:-} ]]; then
        import -window "$window" "$KADROLET_E2E_ARTIFACTS/kadrolet-metafile-$1.png" 2>/dev/null ||
            true
    fi
}

x11_start "$work" || fail "no X server"

"$program" >"$work/kadrolet.log" 2>&1 &
app_pid=$!

# shellcheck source=main-window.sh
source "$here/main-window.sh"
wait_for 30 find_main || fail "no window titled «Кадролёт. Версия 1.0»"
wait_for 10 sh -c "xwininfo -id $window | grep -q 'Map State: IsViewable'" || fail "window not shown"

# A point DX pixels right of slot N's centre.
slot_point() {
    local x y
    read -r x y < <(slot_centre "$1")
    echo "$((x + $2)) $y"
}
preview=(333 217)
interval_field=(332 145)
start_button=(284 277)
stop_button=(382 277)

placeholder=a0a080
blue=2060c0
yellow=ffd000
green=20a040
red=e02020

wait_pixel() { # SECONDS X Y COLOUR
    local seconds=$1 x=$2 y=$3 colour=$4
    shown() { [[ $(pixel "$window" "$x" "$y") == "$colour" ]]; }
    wait_for "$seconds" shown
}
# Fails naming what slot N shows DX pixels right of its centre, unless COLOUR.
expect_slot() { # N DX COLOUR WHAT
    local n=$1 dx=$2 colour=$3 what=$4
    # shellcheck disable=SC2046 # "x y" splits into two arguments
    wait_pixel 10 $(slot_point "$n" "$dx") "$colour" ||
        fail "slot $n shows $(pixel "$window" $(slot_point "$n" "$dx")) $what, not $colour"
}

expect_slot 2 0 "$placeholder" "at first"

# A slot shows a picture's middle. The EMF is 102 × 60: the disc (its
# middle 36 pixels) at the slot's centre, its ground 28 pixels to the left.
load_into_slot 2 "$emf"
wait_for 10 active_is_main || fail "the file dialog did not close"
expect_slot 2 0 "$yellow" "at its centre after loading the EMF"
expect_slot 2 -28 "$blue" "left of its centre after loading the EMF"

load_into_slot 3 "$wmf"
wait_for 10 active_is_main || fail "the file dialog did not close"
expect_slot 3 0 "$red" "at its centre after loading the WMF"
expect_slot 3 -28 "$green" "left of its centre after loading the WMF"
screenshot loaded

# Slots 1 to 4 are ticked: placeholder, EMF, WMF, placeholder, then again.
on_new_colour() { if [[ $1 == "$yellow" ]]; then screenshot playing; fi; }
play_and_expect "$placeholder" "$yellow" "$red" "$placeholder" "$yellow"

# Slots refuse clicks while the animation plays.
xdotool mousemove --window "$window" "${stop_button[@]}" click 1

# A right click draws the placeholder at the picture's top-left corner. The
# EMF's picture is wider than the placeholder: its middle is covered, its
# right end keeps the ground.
# shellcheck disable=SC2046 # "x y" splits into two arguments
xdotool mousemove --window "$window" $(slot_centre 2) click 3
expect_slot 2 0 "$placeholder" "at its centre after a right click"
expect_slot 2 28 "$blue" "right of its centre after a right click"
expect_slot 3 0 "$red" "at its centre after a right click on slot 2"
screenshot reset

wmctrl -i -c "$window"
wait_program_exit 20 || fail "the program did not exit after its window was closed"
((exit_status == 0)) || fail "exit code $exit_status, not 0"
echo "e2e metafile: passed"
