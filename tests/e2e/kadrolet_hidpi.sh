#!/usr/bin/env bash
# The program at the scale factors a desktop may set, exactly, whole or
# fractional: through QT_SCALE_FACTOR, QT_SCREEN_SCALE_FACTORS and the
# screen's DPI (Xft.dpi), in its own X server of 1024 × 768 and of
# 1280 × 1024. At every factor s the client area is round(665 s) ×
# round(312 s) device pixels, centred when it fits the screen, else at the
# screen's top-left corner. A one-pixel checkerboard loaded into slot 1 shows
# only its two colours there and, once played, in the preview; the grey right
# round both and the bevel round slot 1 keep their own colours, its light
# line unbroken.
# Usage: kadrolet_hidpi.sh PATH_TO_KADROLET PATH_TO_PRINT_SLOT_CENTRES
set -euo pipefail
program=$1
slot_centres=$("$2") # "x y" of each slot image's centre, slot 1 first
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=x11-session.sh
source "$here/x11-session.sh"

require_tools Xvfb openbox xdotool xwininfo xprop wmctrl import convert awk

x11_work_dir

fail() {
    echo "FAIL: $*" >&2
    import -window root "${KADROLET_E2E_ARTIFACTS:-/tmp}/kadrolet-hidpi-failure.png" 2>/dev/null || true
    exit 1
}

# Blue and red in turn, blue at the top-left: colours found nowhere else in
# the window, so a blend or a pixel nobody painted shows.
checker=$work/checker.bmp
convert -size 70x70 pattern:gray50 +level-colors '#0000ff,#ff0000' -type TrueColor "BMP3:$checker"
checker_colours="0000ff ff0000"
grey=808080 # the panel, and the bevels' dark line
white=ffffff
read -r slot_x slot_y < <(sed -n 1p <<<"$slot_centres")
image=($((slot_x - 35)) $((slot_y - 35))) # slot 1's picture, 70 × 70, in the client area
bevel=($((image[0] - 5)) $((image[1] - 6))) # its bevel, 79 × 81
preview=(298 182)                           # the preview's picture, 70 × 70
interval_field=(332 145)

# Device pixels of a logical coordinate at the factor: the first that
# reaches past it (floor) and the first wholly beyond it (ceil); the one
# under the centre of a logical pixel.
floor_at() { awk -v v="$1" -v s="$factor" 'BEGIN { print int(v * s) }'; }
ceil_at() { awk -v v="$1" -v s="$factor" 'BEGIN { x = v * s; r = int(x); if (r < x) r++; print r }'; }
centre_at() { awk -v v="$1" -v s="$factor" 'BEGIN { print int((v + 0.5) * s) }'; }

# The distinct colours of a rectangle of the client area in the last
# screenshot, "rrggbb ..." in order, of what of it lies on the screen:
# X Y WIDTH HEIGHT in device pixels.
colours_in() {
    local left=$((x + $1)) top=$((y + $2)) right=$((x + $1 + $3)) bottom=$((y + $2 + $4))
    ((left < 0)) && left=0
    ((top < 0)) && top=0
    ((right > screen_w)) && right=$screen_w
    ((bottom > screen_h)) && bottom=$screen_h
    ((left < right && top < bottom)) || return 0
    convert "$work/shot.png" -crop "$((right - left))x$((bottom - top))+$left+$top" +repage -depth 8 \
        -unique-colors txt:- | awk 'NR > 1 { print tolower(substr($3, 2, 6)) }' | sort | xargs
}
shoot() { import -window root "$work/shot.png"; }
# Whether every colour of the list COLOURS is one of ALLOWED.
only_of() {
    local colour
    for colour in $2; do
        [[ " $1 " == *" $colour "* ]] || return 1
    done
}

# Checks a 70 × 70 checkerboard at logical LEFT TOP: the device pixels wholly
# inside it show only its two colours, those on its edges those or the grey
# round it, and the ring just outside is grey.
check_checkerboard() {
    local what=$1 left=$2 top=$3
    local x0 y0 x1 y1 X0 Y0 X1 Y1
    x0=$(ceil_at "$left") y0=$(ceil_at "$top") x1=$(floor_at $((left + 70))) y1=$(floor_at $((top + 70)))
    X0=$(floor_at "$left") Y0=$(floor_at "$top") X1=$(ceil_at $((left + 70))) Y1=$(ceil_at $((top + 70)))
    local inside edges ring
    inside=$(colours_in "$x0" "$y0" $((x1 - x0)) $((y1 - y0)))
    [[ -z $inside || $inside == "$checker_colours" ]] || fail "$case: $what shows $inside, not only $checker_colours"
    edges=$(colours_in "$X0" "$Y0" $((X1 - X0)) $((Y1 - Y0)))
    only_of "$checker_colours $grey" "$edges" || fail "$case: $what and its edges show $edges"
    for r in "$((X0 - 1)) $((Y0 - 1)) $((X1 - X0 + 2)) 1" "$((X0 - 1)) $Y1 $((X1 - X0 + 2)) 1" \
        "$((X0 - 1)) $((Y0 - 1)) 1 $((Y1 - Y0 + 2))" "$X1 $((Y0 - 1)) 1 $((Y1 - Y0 + 2))"; do
        # shellcheck disable=SC2086 # four numbers
        ring=$(colours_in $r)
        [[ -z $ring || $ring == "$grey" ]] || fail "$case: right round $what: $ring, not $grey"
    done
}

# The bevel round slot 1: above and below the picture only its two colours,
# and its light top line white under every logical pixel's centre.
check_bevel() {
    local left=${bevel[0]} top=${bevel[1]} X0 X1 colours dy dx i
    X0=$(floor_at "$left") X1=$(ceil_at $((left + 79)))
    colours=$(colours_in "$X0" "$(floor_at "$top")" $((X1 - X0)) $(($(floor_at $((top + 6))) - $(floor_at "$top"))))
    [[ $colours == "$grey $white" ]] || fail "$case: the bevel above slot 1 shows $colours"
    colours=$(colours_in "$X0" "$(ceil_at $((top + 76)))" $((X1 - X0)) $(($(ceil_at $((top + 81))) - $(ceil_at $((top + 76))))))
    [[ $colours == "$grey $white" ]] || fail "$case: the bevel below slot 1 shows $colours"
    dy=$(centre_at $((top + 1)))
    for ((i = 1; i <= 76; i++)); do
        dx=$(centre_at $((left + i)))
        colours=$(colours_in "$dx" "$dy" 1 1)
        [[ $colours == "$white" ]] || fail "$case: the bevel's light top line is $colours at logical column $i"
    done
}

# shellcheck source=main-window.sh
source "$here/main-window.sh"
# Where main-window.sh clicks: slot centres in device pixels.
slot_centre() {
    local cx cy
    read -r cx cy < <(sed -n "$1p" <<<"$slot_centres")
    echo "$(centre_at "$cx") $(centre_at "$cy")"
}

# run_case NAME FACTOR DPI [VARIABLE=VALUE...]: the program started with the
# variables, on a screen of DPI (96 is one logical pixel per device pixel),
# must come out at FACTOR.
run_case() {
    case=$1 factor=$2
    local dpi=$3
    shift 3
    xprop -root -format RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "$(printf 'Xft.dpi:\t%s' "$dpi")"
    env "$@" "$program" >"$work/kadrolet.log" 2>&1 &
    app_pid=$!
    wait_for 30 find_main || fail "$case: no window"
    wait_for 10 sh -c "xwininfo -id $window | grep -q 'Map State: IsViewable'" || fail "$case: not shown"
    local w h expected_w expected_h
    read -r x y w h < <(xwininfo -id "$window" | awk '/Absolute upper-left X:/ {x=$4}
        /Absolute upper-left Y:/ {y=$4} /^  Width:/ {w=$2} /^  Height:/ {h=$2} END {print x, y, w, h}')
    expected_w=$(awk -v s="$factor" 'BEGIN { printf "%d", 665 * s + 0.5 }')
    expected_h=$(awk -v s="$factor" 'BEGIN { printf "%d", 312 * s + 0.5 }')
    echo "$case: client area ${w} x ${h} at $x,$y on a ${screen_w} x ${screen_h} screen"
    [[ "$w x $h" == "$expected_w x $expected_h" ]] ||
        fail "$case: client area $w x $h, not $expected_w x $expected_h"
    if ((w < screen_w && h < screen_h)); then
        # Wholly on the screen and centred, give or take the window
        # manager's frame.
        ((x >= 0 && y >= 0 && x + w <= screen_w && y + h <= screen_h)) || fail "$case: off the screen"
        local off_x=$((x + w / 2 - screen_w / 2)) off_y=$((y + h / 2 - screen_h / 2))
        ((${off_x#-} <= 10 && ${off_y#-} <= 30)) || fail "$case: not centred ($off_x, $off_y off)"
    else
        # Only the frame's border and title bar lie above and left of it.
        ((x >= 0 && x <= 10 && y >= 0 && y <= 40)) || fail "$case: not at the top-left corner"
    fi

    shoot
    check_bevel
    load_into_slot 1 "$checker"
    wait_for 10 active_is_main || fail "$case: the file dialog did not close"
    checker_shown() { [[ " $checker_colours " == *" $(pixel "$window" "$@") "* ]]; }
    local slot_at
    read -r -a slot_at < <(slot_centre 1)
    wait_for 10 checker_shown "${slot_at[@]}" || fail "$case: slot 1 does not show the checkerboard"
    shoot
    check_checkerboard "slot 1" "${image[@]}"

    # One frame every two seconds from slot 1 on: the checkerboard comes
    # first. Tab leads from the field to Start wherever the button is.
    xdotool mousemove --window "$window" "$(centre_at "${interval_field[0]}")" \
        "$(centre_at "${interval_field[1]}")" click 1
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 10 2000
    xdotool key Tab space
    wait_for 10 checker_shown "$(centre_at $((preview[0] + 35)))" "$(centre_at $((preview[1] + 35)))" ||
        fail "$case: the preview does not show the checkerboard"
    shoot
    check_checkerboard "the preview" "${preview[@]}"
    if [[ -n ${KADROLET_E2E_ARTIFACTS:-} ]]; then
        cp "$work/shot.png" "$KADROLET_E2E_ARTIFACTS/kadrolet-hidpi-$case.png"
    fi

    wmctrl -i -c "$window"
    wait_program_exit 20 || fail "$case: the program did not exit when closed"
    ((exit_status == 0)) || fail "$case: exit code $exit_status"
}

screen_size() {
    read -r screen_w screen_h < <(xwininfo -root | awk '/^  Width:/ {w=$2} /^  Height:/ {h=$2} END {print w, h}')
}

x11_start "$work" || fail "no X server"
screen_size
run_case factor_1.25 1.25 96 QT_SCALE_FACTOR=1.25
run_case factor_1.5 1.5 96 QT_SCALE_FACTOR=1.5
run_case factor_1.75 1.75 96 QT_SCALE_FACTOR=1.75
run_case factor_2 2 96 QT_SCALE_FACTOR=2
run_case factor_3 3 96 QT_SCALE_FACTOR=3
run_case screen_1.25 1.25 96 QT_SCREEN_SCALE_FACTORS=1.25
run_case dpi_144 1.5 144
x11_stop

# A 1280-pixel-wide screen at 1.5: the 998-pixel-wide window fits, wholly.
x11_start "$work" 1280x1024 || fail "no X server of 1280 x 1024"
screen_size
run_case wide_factor_1.5 1.5 96 QT_SCALE_FACTOR=1.5
run_case wide_dpi_168 1.75 168
echo "e2e hidpi: passed"
