#!/usr/bin/env bash
# The program on a Wayland compositor (sway, headless, no XWayland): it opens
# natively with its app id, title and fixed client area, its slots show the
# placeholder, it keeps its size when the compositor asks for another, and it
# exits with 0 when the compositor closes its window. When the compositor
# goes away instead, it says so on stderr and exits with a non-zero code.
# Usage: kadrolet_wayland.sh PATH_TO_KADROLET PATH_TO_PRINT_SLOT_CENTRES APP_ID
set -euo pipefail
program=$1
slot_centres=$("$2") # "x y" of each slot image's centre, slot 1 first
app_id=$3            # the name of the desktop entry
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=x11-session.sh
source "$here/x11-session.sh" # for wait_for and require_tools

require_tools sway swaymsg grim jq setpriv od

work=$(mktemp -d)
sway_pid=
app_pid=
cleanup() {
    stop_program
    if [[ -n $sway_pid ]]; then
        kill "$sway_pid" 2>/dev/null || true
        wait "$sway_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    if [[ -n $sway_pid ]]; then
        grim "${KADROLET_E2E_ARTIFACTS:-/tmp}/kadrolet-wayland-failure.png" 2>/dev/null || true
    fi
    for log in "$work"/*.log; do
        [[ -s $log ]] && { echo "--- $(basename "$log")"; tail -n 20 "$log"; } >&2
    done
    exit 1
}

# sway will not run as root: then it runs as nobody, in a runtime directory
# of its own. The program and the test's clients stay the caller and reach
# it through the socket's full path.
as_compositor=()
compositor_user=$(id -un)
if [[ $(id -u) -eq 0 ]]; then
    compositor_user=nobody
    as_compositor=(setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups)
fi
chmod 711 "$work"
mkdir -p "$work/sway-runtime" "$work/sway-home" "$work/runtime"
chmod 700 "$work/sway-runtime" "$work/runtime"
chown "$compositor_user" "$work/sway-runtime" "$work/sway-home"
cat >"$work/sway-home/config" <<'EOF'
xwayland disable
output HEADLESS-1 mode 1280x720 position 0 0
EOF
chmod 644 "$work/sway-home/config"

start_sway() {
    rm -rf "${work:?}/sway-runtime/"*
    env -i PATH="$PATH" HOME="$work/sway-home" XDG_RUNTIME_DIR="$work/sway-runtime" \
        WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
        "${as_compositor[@]}" sway -c "$work/sway-home/config" >"$work/sway.log" 2>&1 &
    sway_pid=$!
    wait_for 20 test -S "$work/sway-runtime/wayland-1" || fail "sway did not start"
    SWAYSOCK=$(ls "$work"/sway-runtime/sway-ipc.*.sock)
    export SWAYSOCK
    export WAYLAND_DISPLAY=$work/sway-runtime/wayland-1 XDG_RUNTIME_DIR=$work/runtime
}

# As a Wayland session starts it: no X display to fall back on.
start_program() {
    env -u DISPLAY -u QT_QPA_PLATFORM XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=sway \
        "$program" >"$work/kadrolet.log" 2>&1 &
    app_pid=$!
}

# The program's window in sway's tree, as JSON.
window_json() {
    swaymsg -t get_tree | jq -c --arg id "$app_id" '[recurse(.nodes[]?, .floating_nodes[]?)
        | select(.app_id == $id)] | first // empty'
}
find_window() { window=$(window_json) && [[ -n $window ]]; }
field() { jq -r "$1" <<<"$window"; }

# The colour at (X, Y) of the window's client area, as rrggbb.
pixel() {
    local x=$(($(field '.rect.x + .window_rect.x') + $1))
    local y=$(($(field '.rect.y + .window_rect.y') + $2))
    grim -g "$x,$y 1x1" -t ppm - | tail -c 3 | od -An -tx1 | tr -d ' \n'
}

start_sway
start_program
wait_for 30 find_window || fail "no window with app id $app_id"
echo "window: $(field '{shell, app_id, name, type, geometry}' | jq -c .)"
[[ $(field .shell) == xdg_shell ]] || fail "the window is not a native Wayland one: $(field .shell)"
[[ $(field .name) == "Кадролёт. Версия 1.0" ]] || fail "title $(field .name)"
size=$(field '"\(.geometry.width) x \(.geometry.height)"')
[[ $size == "665 x 312" ]] || fail "client area is $size, not 665 x 312"
# Fixed minimum and maximum sizes make sway float the window, as it does
# dialogs, rather than tile it to fill the screen.
[[ $(field .type) == floating_con ]] || fail "sway tiles the window: it is not of fixed size"

placeholder=a0a080
slot=0
while read -r x y; do
    slot=$((slot + 1))
    shown() { [[ $(pixel "$x" "$y") == "$placeholder" ]]; }
    wait_for 10 shown || fail "slot $slot shows $(pixel "$x" "$y"), not the placeholder $placeholder"
done <<<"$slot_centres"
if [[ -n ${KADROLET_E2E_ARTIFACTS:-} ]]; then
    grim "$KADROLET_E2E_ARTIFACTS/kadrolet-wayland.png" || true
fi

id=$(field .id)
swaymsg "[con_id=$id] resize set 900 500" >/dev/null
sleep 1 # time for a resize to show, were the window to accept one
find_window || fail "the window went away"
size=$(field '"\(.geometry.width) x \(.geometry.height)"')
[[ $size == "665 x 312" ]] || fail "the compositor resized the window to $size"

# The compositor closes the window: the program ends normally. Shutting
# down on Wayland once raced, so it is done a few times over.
for round in 1 2 3 4 5 6 7 8; do
    if ((round > 1)); then
        start_program
        wait_for 30 find_window || fail "no window in round $round"
        id=$(field .id)
    fi
    swaymsg "[con_id=$id] kill" >/dev/null
    wait_program_exit 20 || fail "the program did not exit after sway closed its window (round $round)"
    ((exit_status == 0)) || fail "exit code $exit_status after sway closed the window, not 0 (round $round)"
done
echo "closed by the compositor, 8 times: exit code 0"

# The compositor dies under the program: not a close.
start_program
wait_for 30 find_window || fail "no window the second time"
kill -KILL "$sway_pid"
wait "$sway_pid" 2>/dev/null || true
sway_pid=
wait_program_exit 20 || fail "the program did not exit when the compositor went away"
echo "compositor lost: exit code $exit_status, stderr: $(tr '\n' '|' <"$work/kadrolet.log")"
((exit_status != 0)) || fail "exit code 0 when the compositor went away"
# A signal is 128 + its number; Qt 6.8 itself exits with -1 (255) here, Qt 6.4 with 1.
((exit_status <= 128 || exit_status > 128 + 64)) ||
    fail "the program crashed (exit code $exit_status) when the compositor went away"
grep -qi 'wayland' "$work/kadrolet.log" || fail "nothing on stderr says the compositor connection was lost"
echo "e2e wayland: passed"
