#!/usr/bin/env bash
# Checks the desktop metadata, builds the Debian package, installs it on
# this machine, checks that the program is on PATH and starts, that the
# launcher entry and every icon size are where the desktop looks, then
# removes it again and checks that nothing of it is left.
# Usage: scripts/test-package.sh   (as root, or with sudo; CI runs it)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
id=org.example.kadrolet
sizes=(16 22 24 32 48 64 128 256)
sudo=()
[[ $(id -u) -ne 0 ]] && sudo=(sudo)
apt=("${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -y -qq -o DPkg::Lock::Timeout=300)

echo "== desktop metadata"
desktop-file-validate "$root/app/desktop/$id.desktop"
appstreamcli validate --pedantic --no-net "$root/app/desktop/$id.metainfo.xml"

echo "== package"
"$root/scripts/package.sh" "$root/build-package"
deb=$(ls "$root"/build-package/kadrolet_*_amd64.deb)

# shellcheck source=../tests/e2e/x11-session.sh
source "$root/tests/e2e/x11-session.sh"
work=$(mktemp -d)
installed=0
cleanup() {
    x11_stop
    if ((installed)); then
        "${apt[@]}" purge kadrolet >/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

echo "== install $deb"
if dpkg-query -W -f='${db:Status-Status}' kadrolet 2>/dev/null | grep -q installed; then
    echo "kadrolet is already installed here; remove it first" >&2
    exit 1
fi
installed=1
"${apt[@]}" install "$deb" >/dev/null
dpkg-query -L kadrolet | sort >"$work/files"

[[ $(command -v kadrolet) == /usr/bin/kadrolet ]] || {
    echo "kadrolet is not on PATH" >&2
    exit 1
}
echo "on PATH: $(command -v kadrolet)"
desktop-file-validate "/usr/share/applications/$id.desktop"
appstreamcli validate --pedantic --no-net "/usr/share/metainfo/$id.metainfo.xml" >/dev/null
for size in "${sizes[@]}"; do
    icon=/usr/share/icons/hicolor/${size}x${size}/apps/$id.png
    [[ $(identify -format '%wx%h' "$icon") == "${size}x${size}" ]] || {
        echo "no ${size} px icon at $icon" >&2
        exit 1
    }
done
echo "icons: ${sizes[*]} px"
"${sudo[@]}" update-desktop-database -q /usr/share/applications
man -w kadrolet >/dev/null

# Started twice in a real X server: from PATH, and through its launcher entry
# as a desktop starts it (gtk-launch finds the entry by its id).
x11_start "$work"
title='^Кадролёт\. Версия 1\.0$'
find_window() { xdotool search --name "$title" 2>/dev/null | head -n1; }
has_window() { [[ -n $(find_window) ]]; }
kadrolet >"$work/kadrolet.log" 2>&1 &
pid=$!
wait_for 30 has_window || {
    echo "kadrolet started from PATH showed no window" >&2
    cat "$work/kadrolet.log" >&2
    exit 1
}
wmctrl -c "Кадролёт. Версия 1.0"
status=0
wait "$pid" || status=$?
[[ $status -eq 0 ]] || {
    echo "kadrolet exited with $status after its window was closed" >&2
    exit 1
}
echo "started from PATH, closed, exit status 0"
gtk-launch "$id" >"$work/gtk-launch.log" 2>&1
wait_for 30 has_window || {
    echo "gtk-launch $id showed no window" >&2
    cat "$work/gtk-launch.log" >&2
    exit 1
}
launched=$(xdotool getwindowpid "$(find_window)")
wmctrl -c "Кадролёт. Версия 1.0"
wait_for 15 sh -c "! kill -0 $launched 2>/dev/null" || {
    echo "kadrolet from gtk-launch did not end when its window was closed" >&2
    exit 1
}
echo "started through the launcher entry (gtk-launch $id)"
x11_stop

echo "== remove"
"${apt[@]}" purge kadrolet >/dev/null
installed=0
"${sudo[@]}" update-desktop-database -q /usr/share/applications
left=()
while IFS= read -r f; do
    [[ -f $f || -L $f ]] && left+=("$f")
done <"$work/files"
if [[ ${#left[@]} -ne 0 ]] || command -v kadrolet >/dev/null; then
    echo "left behind after removal: ${left[*]}" >&2
    exit 1
fi
echo "removed cleanly"
