#!/usr/bin/env bash
# Checks an installed kadrolet package as a desktop sees it: the program on
# PATH, the launcher entry, every icon size, the metadata and the man page,
# then starts the program in a real X server from PATH and through its
# launcher entry. Run by scripts/test-package.sh, on this machine or inside a
# clean Debian chroot.
# Usage: scripts/check-installed.sh   (x11-session.sh beside it, or in tests/e2e/)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
id=org.example.kadrolet
sizes=(16 22 24 32 48 64 128 256)
session=$here/x11-session.sh
[[ -f $session ]] || session=$here/../tests/e2e/x11-session.sh
# shellcheck source=../tests/e2e/x11-session.sh
source "$session"

[[ $(command -v kadrolet) == /usr/bin/kadrolet ]] || {
    echo "kadrolet is not on PATH" >&2
    exit 1
}
echo "on PATH: $(command -v kadrolet)"
desktop-file-validate "/usr/share/applications/$id.desktop"
appstreamcli validate --pedantic --no-net "/usr/share/metainfo/$id.metainfo.xml" >/dev/null
# WIDTHxHEIGHT of a PNG file, from its header.
png_size() {
    local b
    read -ra b < <(od -An -tu1 -j16 -N8 "$1" 2>/dev/null) || return 1
    [[ ${#b[@]} -eq 8 ]] || return 1
    echo "$(((b[0] << 24) | (b[1] << 16) | (b[2] << 8) | b[3]))x$(((b[4] << 24) | (b[5] << 16) | (b[6] << 8) | b[7]))"
}
for size in "${sizes[@]}"; do
    icon=/usr/share/icons/hicolor/${size}x${size}/apps/$id.png
    [[ $(png_size "$icon") == "${size}x${size}" ]] || {
        echo "no ${size} px icon at $icon" >&2
        exit 1
    }
done
echo "icons: ${sizes[*]} px"
[[ -f /usr/share/man/man1/kadrolet.1.gz ]] || {
    echo "no man page kadrolet(1)" >&2
    exit 1
}
update-desktop-database -q /usr/share/applications

work=$(mktemp -d)
trap 'x11_stop; rm -rf "$work"' EXIT
x11_start "$work"
title='Кадролёт. Версия 1.0'
find_window() { xdotool search --name "^${title//./\\.}\$" 2>/dev/null | head -n1; }
has_window() { [[ -n $(find_window) ]]; }
kadrolet >"$work/kadrolet.log" 2>&1 &
pid=$!
wait_for 30 has_window || {
    echo "kadrolet started from PATH showed no window" >&2
    cat "$work/kadrolet.log" >&2
    exit 1
}
wmctrl -c "$title"
status=0
wait "$pid" || status=$?
[[ $status -eq 0 ]] || {
    echo "kadrolet exited with $status after its window was closed" >&2
    exit 1
}
echo "started from PATH, closed, exit status 0"
# As a desktop starts it: gtk-launch finds the launcher entry by its id.
gtk-launch "$id" >"$work/gtk-launch.log" 2>&1
wait_for 30 has_window || {
    echo "gtk-launch $id showed no window" >&2
    cat "$work/gtk-launch.log" >&2
    exit 1
}
launched=$(xdotool getwindowpid "$(find_window)")
wmctrl -c "$title"
wait_for 15 sh -c "! kill -0 $launched 2>/dev/null" || {
    echo "kadrolet from gtk-launch did not end when its window was closed" >&2
    exit 1
}
echo "started through the launcher entry (gtk-launch $id)"
