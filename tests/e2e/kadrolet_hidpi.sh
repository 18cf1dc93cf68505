#!/usr/bin/env bash
# The program at the scale factors a desktop may set, in its own 1024 × 768
# X server: the window comes out at a whole number of device pixels per
# logical pixel, its slots start on their device pixel, and it is centred
# when it fits the screen, else put at the screen's top-left corner.
# Usage: kadrolet_hidpi.sh PATH_TO_KADROLET PATH_TO_PRINT_SLOT_CENTRES
set -euo pipefail
program=$1
slot_centres=$("$2") # "x y" of each slot image's centre, slot 1 first
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=x11-session.sh
source "$here/x11-session.sh"

require_tools Xvfb openbox xdotool xwininfo wmctrl import

x11_work_dir

fail() {
    echo "FAIL: $*" >&2
    import -window root "${KADROLET_E2E_ARTIFACTS:-/tmp}/kadrolet-hidpi-failure.png" 2>/dev/null || true
    exit 1
}

x11_start "$work" || fail "no X server"
read -r screen_w screen_h < <(xwininfo -root | awk '/^  Width:/ {w=$2} /^  Height:/ {h=$2} END {print w, h}')
placeholder=a0a080
grey=808080 # the panel, inside a slot's frame
read -r slot_x slot_y < <(sed -n 1p <<<"$slot_centres")
image_left=$((slot_x - 35)) # slot 1's picture, 70 wide

find_main() { window=$(xdotool search --name '^Кадролёт\. Версия 1\.0$' 2>/dev/null | head -n1); [[ -n $window ]]; }

# factor  whole ratio
while read -r factor ratio <&3; do
    QT_SCALE_FACTOR=$factor "$program" >"$work/kadrolet.log" 2>&1 &
    app_pid=$!
    wait_for 30 find_main || fail "no window at factor $factor"
    wait_for 10 sh -c "xwininfo -id $window | grep -q 'Map State: IsViewable'" || fail "not shown at $factor"
    read -r x y w h < <(xwininfo -id "$window" | awk '/Absolute upper-left X:/ {x=$4}
        /Absolute upper-left Y:/ {y=$4} /^  Width:/ {w=$2} /^  Height:/ {h=$2} END {print x, y, w, h}')
    echo "factor $factor: client area ${w} x ${h} at $x,$y on a ${screen_w} x ${screen_h} screen"
    [[ "$w x $h" == "$((665 * ratio)) x $((312 * ratio))" ]] ||
        fail "factor $factor: client area $w x $h, not $((665 * ratio)) x $((312 * ratio))"
    if ((w < screen_w && h < screen_h)); then
        # Centred, give or take the window manager's frame.
        ((x >= 0 && y >= 0 && x + w <= screen_w && y + h <= screen_h)) || fail "factor $factor: off the screen"
        off_x=$((x + w / 2 - screen_w / 2)) off_y=$((y + h / 2 - screen_h / 2))
        ((${off_x#-} <= 10 && ${off_y#-} <= 30)) || fail "factor $factor: not centred ($off_x, $off_y off)"
    else
        # Only the frame's border and title bar lie above and left of it.
        ((x >= 0 && x <= 10 && y >= 0 && y <= 40)) || fail "factor $factor: not at the top-left corner"
    fi
    # The picture's first device column is exactly where its logical one
    # starts, and every slot shows the placeholder.
    shown_at() { [[ $(pixel "$window" "$1" "$2") == "$3" ]]; }
    wait_for 10 shown_at $((image_left * ratio)) $((slot_y * ratio)) "$placeholder" ||
        fail "factor $factor: slot 1's first column is $(pixel "$window" $((image_left * ratio)) $((slot_y * ratio)))"
    shown_at $((image_left * ratio - 1)) $((slot_y * ratio)) "$grey" ||
        fail "factor $factor: slot 1's picture spills left: $(pixel "$window" $((image_left * ratio - 1)) $((slot_y * ratio)))"
    while read -r cx cy; do
        ((cx * ratio < screen_w - x && cy * ratio < screen_h - y)) || continue # beyond the screen
        shown_at $((cx * ratio)) $((cy * ratio)) "$placeholder" || fail "factor $factor: slot at $cx,$cy"
    done <<<"$slot_centres"
    if [[ -n ${KADROLET_E2E_ARTIFACTS:-} ]]; then
        import -window root "$KADROLET_E2E_ARTIFACTS/kadrolet-hidpi-$factor.png" 2>/dev/null || true
    fi
    wmctrl -i -c "$window"
    wait_program_exit 20 || fail "factor $factor: the program did not exit when closed"
    ((exit_status == 0)) || fail "factor $factor: exit code $exit_status"
done 3<<'EOF'
1.25 1
1.5 2
1.75 2
3 3
EOF
echo "e2e hidpi: passed"
