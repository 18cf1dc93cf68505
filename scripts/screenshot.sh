#!/usr/bin/env bash
# Takes docs/screenshot.png: the real window, with its frame, in its own X
# server. Usage: scripts/screenshot.sh [PATH_TO_KADROLET]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-$root/build/app/kadrolet}
[[ -x $program ]] || {
    echo "no program at $program; build it first (scripts/build.sh build)" >&2
    exit 1
}
# shellcheck source=../tests/e2e/x11-session.sh
source "$root/tests/e2e/x11-session.sh"

work=$(mktemp -d)
app_pid=
cleanup() {
    if [[ -n $app_pid ]]; then
        kill "$app_pid" 2>/dev/null || true
        wait "$app_pid" 2>/dev/null || true
    fi
    x11_stop
    rm -rf "$work"
}
trap cleanup EXIT

x11_start "$work"
"$program" >"$work/kadrolet.log" 2>&1 &
app_pid=$!
find_main() { window=$(xdotool search --name '^Кадролёт\. Версия 1\.0$' 2>/dev/null | head -n1); [[ -n $window ]]; }
wait_for 30 find_main || {
    echo "the window did not appear" >&2
    exit 1
}
# Painted once the slots show the placeholder colour.
painted() { [[ $(pixel "$window" 45 63) == a0a080 ]]; }
wait_for 15 painted
import -frame -window "$window" "$work/shot.png"
mkdir -p "$root/docs"
convert "$work/shot.png" -strip "$root/docs/screenshot.png"
echo "wrote docs/screenshot.png"
