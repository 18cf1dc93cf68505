# shellcheck shell=bash disable=SC2154 # window and app_pid come from the caller
# Helpers for driving the main window; sourced by the end-to-end test and
# the screenshot script after x11-session.sh. The caller sets window (the
# main window's id) and app_pid, and defines slot_centre N and fail MESSAGE.
#   active_is_main      succeeds while the main window is the active one
#   find_dialog         succeeds while another window of the program (a
#                       dialog or message box) is shown and active; sets dialog
#   load_into_slot N PATH   left-clicks slot N and answers the file dialog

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
    local n=$1 path=$2 x y
    wait_for 10 active_is_main || fail "the main window is not active"
    read -r x y < <(slot_centre "$n")
    xdotool mousemove --window "$window" "$x" "$y" click 1
    wait_for 15 find_dialog || fail "no file dialog after clicking slot $n"
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 10 "$path"
    xdotool key Return
}
