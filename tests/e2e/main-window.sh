# shellcheck shell=bash disable=SC2154 # window, app_pid, work, slot_centres and drag_source come from the caller
# Helpers for driving the main window; sourced by the end-to-end test and
# the screenshot script after x11-session.sh. The caller sets app_pid and
# slot_centres (print_slot_centres' lines), and defines fail MESSAGE;
# play_and_expect also needs interval_field, start_button and preview ("x y").
#   find_main           succeeds once the main window exists; sets window
#   slot_centre N       "x y" of slot N's image centre in the window
#   active_is_main      succeeds while the main window is the active one
#   find_dialog         succeeds while another window of the program (a
#                       dialog or message box) is shown and active; sets dialog
#   load_into_slot N PATH   left-clicks slot N and answers the file dialog
#   drag_to_slot N ADDRESS...   drags the files from $drag_source (the
#                       caller's path to the drag source) onto slot N; sets
#                       answer
#   play_and_expect COLOUR...   plays at 2000 ms and checks that the preview
#                       shows these colours in turn; the caller may define
#                       on_new_colour COLOUR, called at each change

find_main() { window=$(xdotool search --name '^Кадролёт\. Версия 1\.0$' 2>/dev/null | head -n1); [[ -n $window ]]; }

slot_centre() { sed -n "$1p" <<<"$slot_centres"; }

active_is_main() { [[ $(xdotool getactivewindow 2>/dev/null) == "$window" ]]; }

find_dialog() {
    local w
    dialog=
    for w in $(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null); do
        [[ $w != "$window" ]] && dialog=$w
    done
    [[ -n $dialog && $(xdotool getactivewindow 2>/dev/null) == "$dialog" ]]
}

load_into_slot() {
    local n=$1 path=$2 x y try
    wait_for 30 active_is_main || fail "the main window is not active"
    read -r x y < <(slot_centre "$n")
    # A slow program may drop a click that comes while the last dialog's
    # modal loop is still ending; clicking again is safe, since a click
    # behind an open dialog is refused.
    for try in 1 2 3; do
        xdotool mousemove --window "$window" "$x" "$y" click 1
        wait_for 15 find_dialog && break
        ((try < 3)) || fail "no file dialog after clicking slot $n"
    done
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 10 "$path"
    xdotool key Return
}

play_and_expect() {
    local expected=("$@") runs=() colour deadline i
    # One frame every two seconds, so that every frame is seen in several
    # screenshots even on a busy machine.
    xdotool mousemove --window "$window" "${interval_field[@]}" click 1
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 10 2000
    xdotool mousemove --window "$window" "${start_button[@]}" click 1

    # Runs of one colour collapse, so a slot shown twice in a row (the last
    # ticked and then the first) reads as one run.
    deadline=$((SECONDS + 45))
    while ((${#runs[@]} < ${#expected[@]} + 1 && SECONDS < deadline)); do
        colour=$(pixel "$window" "${preview[@]}")
        if [[ ${#runs[@]} -eq 0 || ${runs[-1]} != "$colour" ]]; then
            runs+=("$colour")
            if declare -F on_new_colour >/dev/null; then
                on_new_colour "$colour"
            fi
        fi
        sleep 0.1
    done
    echo "preview colours in turn: ${runs[*]}"
    # Before the first tick the preview is empty and shows the window's grey.
    [[ ${runs[0]:-} == 808080 ]] && runs=("${runs[@]:1}")
    for i in "${!expected[@]}"; do
        [[ ${runs[$i]:-none} == "${expected[$i]}" ]] ||
            fail "frame $((i + 1)) of the animation is ${runs[$i]:-none}, not ${expected[$i]}"
    done
}

# Sets source_window to the drag source's window, once it is shown.
find_drag_source() {
    source_window=$(xdotool search --onlyvisible --name '^drag source$' 2>/dev/null | head -n1)
    [[ -n $source_window ]]
}

# Drags ADDRESS... from a new drag source onto slot N, the way a hand does:
# press in the source, move over to the slot in steps, release. Sets
# answer to what the source was told: copy when the slot took the files,
# ignore when it refused them.
drag_to_slot() {
    local n=$1 x y step
    shift
    "$drag_source" "$@" >"$work/answer" 2>"$work/drag_source.log" &
    local source_pid=$!
    wait_for 30 find_drag_source || fail "no drag source window"
    wait_for 30 sh -c "xwininfo -id $source_window | grep -q 'Map State: IsViewable'" ||
        fail "drag source not shown"
    xdotool windowmove --sync "$source_window" 0 0
    read -r x y < <(slot_centre "$n")
    xdotool mousemove --window "$source_window" 60 60 sleep 0.2 mousedown 1 sleep 0.3
    for step in 1 2 3 4 5 6 7 8; do
        xdotool mousemove --window "$window" $((x * step / 8)) $((y * step / 8)) sleep 0.1
    done
    xdotool mousemove --window "$window" "$((x + 1))" "$y" sleep 0.3 mouseup 1
    wait_for 30 test -s "$work/answer" || fail "the drag did not end"
    answer=$(cat "$work/answer")
    wait_for 30 sh -c "! kill -0 $source_pid 2>/dev/null" || fail "the drag source did not exit"
    wait "$source_pid" || fail "the drag source failed: $(cat "$work/drag_source.log")"
    echo "drag of $# onto slot $n: $answer"
}
