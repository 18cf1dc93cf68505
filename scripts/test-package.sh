#!/usr/bin/env bash
# Checks the desktop metadata, builds the Debian package, then installs it on
# a clean Debian 12 (a minimal debootstrap chroot) with nothing but its own
# Depends, checks that the program links and runs there, adds an X server
# and checks it as a desktop sees it (scripts/check-installed.sh), removes
# it and checks that nothing of it is left.
# Without debootstrap or root, or with KADROLET_PACKAGE_TEST=host, it does
# the same on this machine and removes the package again afterwards.
# Usage: scripts/test-package.sh   (CI runs it, as root)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
id=org.example.kadrolet

echo "== desktop metadata"
desktop-file-validate "$root/app/desktop/$id.desktop"
appstreamcli validate --pedantic --no-net "$root/app/desktop/$id.metainfo.xml"

echo "== package"
"$root/scripts/package.sh" "$root/build-package"
deb=$(ls "$root"/build-package/kadrolet_*_amd64.deb)

work=$(mktemp -d)
fs=
installed_on_host=0
cleanup() {
    if [[ -n $fs ]]; then
        umount "$fs/proc" 2>/dev/null || true
    fi
    if ((installed_on_host)); then
        "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq kadrolet >/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT
sudo=()
[[ $(id -u) -ne 0 ]] && sudo=(sudo)

# Every file the package installed is gone after purging it.
check_removed() { # FILE_LIST [ROOT]
    local f left=()
    while IFS= read -r f; do
        [[ -f ${2:-}$f || -L ${2:-}$f ]] && left+=("$f")
    done <"$1"
    [[ ${#left[@]} -eq 0 ]] || {
        echo "left behind after removal: ${left[*]}" >&2
        exit 1
    }
    echo "removed cleanly"
}

x_tools=(xvfb xdotool x11-utils openbox wmctrl libgtk-3-bin desktop-file-utils appstream)

# A minimal Debian 12 in $fs; fails (and says why) where that cannot be made.
make_chroot() {
    fs=$work/debian12
    echo "== a clean Debian 12 in $fs"
    debootstrap --variant=minbase bookworm "$fs" >"$work/debootstrap.log" 2>&1 || {
        tail -n 20 "$work/debootstrap.log" >&2
        return 1
    }
    # The same archive and security updates as this machine.
    : >"$fs/etc/apt/sources.list"
    cp /etc/apt/sources.list "$fs/etc/apt/" 2>/dev/null || true
    cp /etc/apt/sources.list.d/* "$fs/etc/apt/sources.list.d/" 2>/dev/null || true
    mount -t proc proc "$fs/proc"
}

if [[ ${KADROLET_PACKAGE_TEST:-chroot} != host && $(id -u) -eq 0 ]] &&
    command -v debootstrap >/dev/null &&
    { make_chroot || { echo "no chroot could be made here: testing on this machine instead" >&2 && false; }; }; then
    in_chroot() {
        chroot "$fs" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LC_ALL=C.UTF-8 \
            DEBIAN_FRONTEND=noninteractive "$@"
    }
    # apt's output goes to a log, shown when it fails.
    chroot_apt() {
        in_chroot apt-get -y -qq --no-install-recommends "$@" >"$work/apt.log" 2>&1 || {
            tail -n 30 "$work/apt.log" >&2
            exit 1
        }
    }
    cp "$deb" "$fs/tmp/"
    chroot_apt update
    echo "== apt install ./$(basename "$deb") (no recommends)"
    chroot_apt install "/tmp/$(basename "$deb")"
    if in_chroot ldd /usr/bin/kadrolet | grep 'not found'; then
        echo "kadrolet needs libraries its Depends do not bring" >&2
        exit 1
    fi
    # Runs with its own Depends alone until stopped.
    status=0
    in_chroot env QT_QPA_PLATFORM=offscreen timeout 5 kadrolet >"$work/offscreen.log" 2>&1 || status=$?
    [[ $status -eq 124 ]] || {
        echo "kadrolet ended with $status on the offscreen platform" >&2
        cat "$work/offscreen.log" >&2
        exit 1
    }
    echo "links and runs with its Depends alone"
    chroot_apt install "${x_tools[@]}"
    mkdir -p "$fs/tmp/check"
    cp "$root/scripts/check-installed.sh" "$root/tests/e2e/x11-session.sh" "$fs/tmp/check/"
    in_chroot bash /tmp/check/check-installed.sh
    in_chroot dpkg-query -L kadrolet >"$work/files"
    echo "== apt purge kadrolet"
    chroot_apt purge kadrolet
    if in_chroot sh -c 'command -v kadrolet' >/dev/null; then
        echo "kadrolet is still on PATH" >&2
        exit 1
    fi
    check_removed "$work/files" "$fs"
    exit 0
fi

echo "== install $(basename "$deb") on this machine"
if dpkg-query -W -f='${db:Status-Status}' kadrolet 2>/dev/null | grep -q installed; then
    echo "kadrolet is already installed here; remove it first" >&2
    exit 1
fi
installed_on_host=1
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq \
    -o DPkg::Lock::Timeout=300 "$deb" >/dev/null
dpkg-query -L kadrolet >"$work/files"
"${sudo[@]}" "$root/scripts/check-installed.sh"
echo "== apt purge kadrolet"
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq \
    -o DPkg::Lock::Timeout=300 kadrolet >/dev/null
installed_on_host=0
if command -v kadrolet >/dev/null; then
    echo "kadrolet is still on PATH" >&2
    exit 1
fi
check_removed "$work/files"
