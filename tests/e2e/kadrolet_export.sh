#!/usr/bin/env bash
# Saving the animation from the real program in its own X server, with an
# empty home folder: four pictures loaded through the dialog and one
# dropped, then saved by Ctrl+S with a typed path and Return (GIF, WebP,
# and a bare name in the last folder that takes the shown filter's
# extension), through the
# preview's right-click menu, and while the animation plays, which goes
# on. Each file is decoded by Pillow, which has decoders of its own. A name
# that exists is not replaced without asking; nothing ticked saves nothing;
# a missing folder and a full disk (a small tmpfs, when run as root) get the
# error report and leave no file. At the end nothing is under the home
# folder but the saved files. Screenshots go to $KADROLET_E2E_ARTIFACTS.
# Usage: kadrolet_export.sh PATH_TO_KADROLET PATH_TO_PRINT_SLOT_CENTRES PATH_TO_DRAG_SOURCE
set -euo pipefail
program=$1
slot_centres=$("$2") # "x y" of each slot image's centre, slot 1 first
drag_source=$3
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=x11-session.sh
source "$here/x11-session.sh"

require_tools Xvfb openbox xdotool xwininfo wmctrl import /usr/bin/python3
/usr/bin/python3 -c 'import PIL' 2>/dev/null || {
    echo "missing Pillow (scripts/install-deps.sh test installs python3-pil)" >&2
    exit 1
}
image_magick() { # ImageMagick 7 names its tool magick; 6 has only convert.
    if type -P magick >/dev/null; then magick "$@"; else convert "$@"; fi
}

x11_work_dir
full=$work/full
trap 'mountpoint -q "$full" && umount "$full"; stop_program; x11_stop; rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*" >&2
    import -window root "${KADROLET_E2E_ARTIFACTS:-/tmp}/kadrolet-export-failure.png" 2>/dev/null || true
    exit 1
}
snapshot() { # NAME WINDOW
    if [[ -n ${KADROLET_E2E_ARTIFACTS:-} ]]; then
        import -window "$2" "$KADROLET_E2E_ARTIFACTS/kadrolet-export-$1.png" 2>/dev/null || true
    fi
}

# Four slots of four colours: a full frame, a small one centred on white, a
# full one, and a big one cropped; a fifth picture to drop.
image_magick -size 70x70 xc:red -type TrueColor "BMP3:$work/red.bmp"
image_magick -size 32x32 xc:lime -type TrueColor "BMP3:$work/green.bmp"
image_magick -size 70x70 xc:blue -type TrueColor "BMP3:$work/blue.bmp"
image_magick -size 100x100 xc:yellow -type TrueColor "BMP3:$work/yellow.bmp"
image_magick -size 70x70 xc:magenta -type TrueColor "BMP3:$work/magenta.bmp"

x11_start "$work" || fail "no X server"

# A new user's empty home, and the places under it that programs write to.
home=$work/home
out=$home/out
mkdir -p "$out"
env HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_CACHE_HOME="$home/.cache" \
    XDG_DATA_HOME="$home/.local/share" XDG_STATE_HOME="$home/.local/state" \
    "$program" >"$work/kadrolet.log" 2>&1 &
app_pid=$!
# shellcheck source=main-window.sh
source "$here/main-window.sh"
wait_for 60 find_main || fail "no main window"
wait_for 30 sh -c "xwininfo -id $window | grep -q 'Map State: IsViewable'" || fail "window not shown"

slot_shows() { # N COLOUR
    local x y
    read -r x y < <(slot_centre "$1")
    [[ $(pixel "$window" "$x" "$y") == "$2" ]]
}
box_centre() { # N: slot N's check box
    local x y
    read -r x y < <(slot_centre "$1")
    echo $((x - 12)) $((y + 49))
}
preview=(333 217)
interval_field=(332 145)
start_button=(284 277)
stop_button=(382 277)

n=1
for colour in red green blue yellow; do
    load_into_slot "$n" "$work/$colour.bmp"
    wait_for 30 active_is_main || fail "the file dialog did not close"
    n=$((n + 1))
done
wait_for 30 slot_shows 4 ffff00 || fail "slot 4 does not show the loaded picture"
drag_to_slot 5 "file://$work/magenta.bmp"
[[ $answer == copy ]] || fail "slot 5 did not take the dropped file: $answer"
wait_for 30 slot_shows 5 ff00ff || fail "slot 5 does not show the dropped picture"

# The frames of slots 1 to 4 at the frame's centre and its corner (1, 1).
frames_1_to_4=(
    "70x70 300 ff0000 ff0000"
    "70x70 300 00ff00 ffffff"
    "70x70 300 0000ff 0000ff"
    "70x70 300 ffff00 ffff00"
)
# Checks that FILE decodes to FORMAT with the frames given, looping forever.
# The dialog closes before the file is written, and a slow program (under
# the sanitizers, on a busy machine) writes it a while later: wait for it.
expect_animation() {
    local file=$1 format=$2 expected decoded=
    shift 2
    expected=$(printf 'format %s frames %d\n' "$format" $#; printf '%s\n' "$@"; echo "loop 0")
    decodes_as_expected() {
        [[ -e $file ]] || return 1
        decoded=$(/usr/bin/python3 "$here/decode_animation.py" "$file" 35,35 1,1 2>&1) &&
            [[ $decoded == "$expected" ]]
    }
    wait_for 60 decodes_as_expected || {
        [[ -e $file ]] || fail "$file was not written"
        fail "$file decodes as
$decoded
not
$expected"
    }
    echo "$file: $format, $# frames as shown"
}

# Opens the save dialog with KEYS on the main window, or with the menu.
open_save_dialog() {
    wait_for 30 active_is_main || fail "the main window is not active"
    if [[ $1 == menu ]]; then
        xdotool mousemove --window "$window" "${preview[@]}" click 3
        find_menu() {
            menu=$(xdotool search --onlyvisible --pid "$app_pid" --class '' 2>/dev/null |
                grep -vx "$window" | head -n1)
            [[ -n $menu ]]
        }
        wait_for 30 find_menu || fail "no menu after a right click on the preview"
        sleep 0.3
        snapshot menu root
        xdotool key Down Return
    else
        xdotool key --clearmodifiers ctrl+s
    fi
    wait_for 30 find_dialog || fail "no save dialog after $1"
}
# Types the path into the dialog's name field, which has the focus, and
# presses Return.
save_as() {
    local how=$1 path=$2
    open_save_dialog "$how"
    xdotool type --delay 10 "$path"
    snapshot "dialog-$how" "$dialog"
    xdotool key Return
    wait_for 30 active_is_main || fail "the save dialog did not close for $path"
}

save_as ctrl+s "$out/keys.gif"
expect_animation "$out/keys.gif" GIF "${frames_1_to_4[@]}"
save_as ctrl+s "$out/keys.webp"
expect_animation "$out/keys.webp" WEBP "${frames_1_to_4[@]}"
save_as menu "$out/menu.webp"
expect_animation "$out/menu.webp" WEBP "${frames_1_to_4[@]}"
# The dialog opens in the last folder; a bare name takes the extension of
# the filter shown, GIF (a typed extension decides only that file's format).
save_as ctrl+s "bare"
expect_animation "$out/bare.gif" GIF "${frames_1_to_4[@]}"

# A name that exists: the toolkit asks, and No (its default) keeps the file.
before=$(md5sum <"$out/keys.gif")
open_save_dialog ctrl+s
xdotool type --delay 10 "$out/keys.gif"
xdotool key Return
find_question() {
    local w
    for w in $(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null); do
        [[ $w != "$window" && $w != "$dialog" ]] && question=$w && return 0
    done
    return 1
}
wait_for 30 find_question || fail "no question before replacing keys.gif"
snapshot replace "$question"
xdotool key Escape
# The second Escape is for the dialog: only once the question has gone.
question_gone() { ! xwininfo -id "$question" 2>/dev/null | grep -q 'Map State: IsViewable'; }
wait_for 30 question_gone || fail "the question before replacing keys.gif did not close"
wait_for 30 find_dialog || fail "the save dialog is not active after the question"
xdotool key Escape
wait_for 30 active_is_main || fail "the save dialog did not close after Escape"
[[ $(md5sum <"$out/keys.gif") == "$before" ]] || fail "keys.gif was replaced without a yes"

# While it plays: the file holds the ticked frames and playback goes on.
xdotool mousemove --window "$window" "${start_button[@]}" click 1
save_as ctrl+s "$out/playing.gif"
expect_animation "$out/playing.gif" GIF "${frames_1_to_4[@]}"
colour=$(pixel "$window" "${preview[@]}")
changed() { [[ $(pixel "$window" "${preview[@]}") != "$colour" ]]; }
wait_for 30 changed || fail "the animation stopped after saving while it played"
xdotool mousemove --window "$window" "${stop_button[@]}" click 1

# Errors: the standard report, no file, and everything as it was.
find_box() { box=$(xdotool search --name '^Кадролёт$' 2>/dev/null | head -n1); [[ -n $box ]]; }
box_gone() { ! xdotool search --name '^Кадролёт$' >/dev/null 2>&1; }
expect_error() { # NAME
    wait_for 30 find_box || fail "no error report for $1"
    snapshot "error-$1" "$box"
    wmctrl -i -c "$box"
    wait_for 30 box_gone || fail "the error report for $1 did not close"
}
open_save_dialog ctrl+s
xdotool type --delay 10 "$work/missing/a.gif"
xdotool key Return
expect_error missing-folder
[[ ! -e $work/missing ]] || fail "a save into a missing folder made something"
if [[ $(id -u) -eq 0 ]] && mkdir -p "$full" && mount -t tmpfs -o size=16k tmpfs "$full"; then
    dd if=/dev/zero of="$full/filler" bs=1k count=64 2>/dev/null || true
    open_save_dialog ctrl+s
    xdotool type --delay 10 "$full/anim.webp"
    xdotool key Return
    expect_error full-disk
    [[ $(ls -A "$full") == filler ]] || fail "a full disk was left with: $(ls -A "$full")"
    umount "$full"
else
    echo "SKIP: the full disk needs root to mount a small tmpfs"
fi
n=1
for colour in ff0000 00ff00 0000ff ffff00; do
    slot_shows "$n" "$colour" || fail "an error changed slot $n"
    n=$((n + 1))
done

# Nothing ticked: Ctrl+S opens nothing.
for n in 1 2 3 4; do
    read -r x y < <(box_centre "$n")
    xdotool mousemove --window "$window" "$x" "$y" click 1
done
sleep 0.5
snapshot unticked "$window"
xdotool key --clearmodifiers ctrl+s
if wait_for 3 find_dialog; then
    fail "Ctrl+S opened a dialog with no slot ticked"
fi
xdotool mousemove --window "$window" "${preview[@]}" click 3
sleep 1
snapshot menu-disabled root
xdotool key Escape

wmctrl -i -c "$window"
wait_program_exit 20 || fail "the program did not exit after its window was closed"
((exit_status == 0)) || fail "exit code $exit_status, not 0"

# Under the home folder: the saved files and nothing else.
written=$(cd "$home" && find . -mindepth 1 | sort)
expected=$(printf '%s\n' . ./out ./out/bare.gif ./out/keys.gif ./out/keys.webp \
    ./out/menu.webp ./out/playing.gif | sed 1d)
[[ $written == "$expected" ]] || fail "the home folder holds
$written
not only the saved files"
echo "export e2e: passed"
