#!/usr/bin/env bash
# Builds the Debian package and tests it as a user gets it, on Debian 12 and
# on Debian 13, each in clean minimal chroots (scripts/debian-chroot.sh):
#   - builds it in one that has only build-essential and the Build-Depends
#     of debian/control (scripts/package.sh --build-only), then checks it
#     there with lintian and the desktop metadata with that release's tools;
#   - installs it with apt, without recommends, in a fresh one, checks that
#     it links and runs with its own Depends alone, adds an X server and
#     checks it as a desktop sees it (scripts/check-installed.sh), purges it
#     and checks that nothing of it is left.
# The packages are left in build-package/debianN/.
# Where no chroot can be made (not root, or no debootstrap) it says so and
# skips; it installs nothing on this machine unless asked with --host,
# which builds with scripts/package.sh, installs the package here, checks it
# and purges it again.
# Usage: scripts/test-package.sh [--release 12|13]... [--host]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
id=org.example.kadrolet
arch=$(dpkg --print-architecture)
version=$(dpkg-parsechangelog -l "$root/debian/changelog" -S Version)
deb=kadrolet_${version}_$arch.deb
releases=()
host=0
while [[ $# -gt 0 ]]; do
    case $1 in
    --release)
        releases+=("$2")
        shift 2
        ;;
    --host)
        host=1
        shift
        ;;
    *)
        sed -n '2,16p' "$0" | sed 's/^# \{0,1\}//' >&2
        exit 2
        ;;
    esac
done
[[ ${#releases[@]} -gt 0 ]] || releases=(12 13)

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

if ((host)); then
    sudo=()
    [[ $(id -u) -ne 0 ]] && sudo=(sudo)
    "$root/scripts/install-deps.sh" package x11
    desktop-file-validate "$root/app/desktop/$id.desktop"
    appstreamcli validate --pedantic --no-net "$root/app/desktop/$id.metainfo.xml"
    "$root/scripts/package.sh" "$root/build-package"
    if dpkg-query -W -f='${db:Status-Status}' kadrolet 2>/dev/null | grep -q installed; then
        echo "kadrolet is already installed here; remove it first" >&2
        exit 1
    fi
    work=$(mktemp -d)
    purge() {
        "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq \
            -o DPkg::Lock::Timeout=300 kadrolet >/dev/null
    }
    trap 'purge || true; rm -rf "$work"' EXIT
    echo "== install $deb on this machine (--host)"
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq \
        -o DPkg::Lock::Timeout=300 "$root/build-package/$deb" >/dev/null
    dpkg-query -L kadrolet >"$work/files"
    "${sudo[@]}" "$root/scripts/check-installed.sh"
    echo "== apt purge kadrolet"
    purge
    if command -v kadrolet >/dev/null; then
        echo "kadrolet is still on PATH" >&2
        exit 1
    fi
    check_removed "$work/files"
    exit 0
fi

# shellcheck source=debian-chroot.sh
source "$root/scripts/debian-chroot.sh"
if ! chroot_possible; then
    echo "test-package: no clean chroot can be made here, so the package test is skipped" >&2
    echo "  (scripts/test-package.sh --host builds it, installs it on this machine and removes it)" >&2
    # CI must test the package, never pass without it.
    [[ ${CI:-} != true ]] || exit 1
    exit 0
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/kadrolet-package.XXXXXX")
trap 'chroot_remove_all; rm -rf "$work"' EXIT
# What check-installed.sh uses: an X server and its tools, and the
# desktop metadata's validators.
x_tools="$("$root/scripts/install-deps.sh" --list x11 | paste -sd ' ') desktop-file-utils appstream"
mkdir -p "$root/build-package"

build_in_chroot() { # RELEASE OUT
    local release=$1 out=$2 fs=$work/build$1
    echo "== Debian $1: build with only the Build-Depends"
    mkdir -p "$out"
    chroot_make "$release" "$fs"
    chroot_copy_tree "$fs" /src
    chroot_apt "$fs" update
    # build-essential and debian/control's Build-Depends, nothing more.
    chroot_apt "$fs" build-dep /src
    chroot_run "$fs" bash /src/scripts/package.sh --build-only /out || {
        cat "$fs/out/build.log" >&2 2>/dev/null || true
        return 1
    }
    echo "== Debian $1: lintian and the desktop metadata"
    chroot_apt "$fs" install lintian desktop-file-utils appstream
    chroot_run "$fs" desktop-file-validate "/src/app/desktop/$id.desktop"
    chroot_run "$fs" appstreamcli validate --pedantic --no-net "/src/app/desktop/$id.metainfo.xml"
    # No error allowed.
    chroot_run "$fs" lintian --fail-on error --info "/out/$deb" | tee "$out/lintian.log"
    cp "$fs/out/$deb" "$fs/out/build.log" "$out/"
    chroot_remove "$fs"
    echo "built $out/$deb"
}

install_in_chroot() { # RELEASE DEB
    local release=$1 fs=$work/install$1
    echo "== Debian $1: apt install ./$deb (no recommends)"
    chroot_make "$release" "$fs"
    cp "$2" "$fs/tmp/"
    chroot_apt "$fs" update
    chroot_apt "$fs" install "/tmp/$deb"
    if chroot_run "$fs" ldd /usr/bin/kadrolet | grep 'not found'; then
        echo "kadrolet needs libraries its Depends do not bring" >&2
        exit 1
    fi
    # Runs with its own Depends alone until stopped.
    local status=0
    chroot_run "$fs" env QT_QPA_PLATFORM=offscreen timeout 5 kadrolet >"$work/offscreen.log" 2>&1 || status=$?
    [[ $status -eq 124 ]] || {
        echo "kadrolet ended with $status on the offscreen platform" >&2
        cat "$work/offscreen.log" >&2
        exit 1
    }
    echo "links and runs with its Depends alone"
    # shellcheck disable=SC2086 # a list of package names
    chroot_apt "$fs" install $x_tools
    mkdir -p "$fs/tmp/check"
    cp "$root/scripts/check-installed.sh" "$root/tests/e2e/x11-session.sh" "$fs/tmp/check/"
    chroot_run "$fs" bash /tmp/check/check-installed.sh
    chroot_run "$fs" dpkg-query -L kadrolet >"$work/files"
    echo "== Debian $1: apt purge kadrolet"
    chroot_apt "$fs" purge kadrolet
    if chroot_run "$fs" sh -c 'command -v kadrolet' >/dev/null; then
        echo "kadrolet is still on PATH" >&2
        exit 1
    fi
    check_removed "$work/files" "$fs"
    chroot_remove "$fs"
}

for release in "${releases[@]}"; do
    chroot_codename "$release" >/dev/null
    out=$root/build-package/debian$release
    build_in_chroot "$release" "$out"
    install_in_chroot "$release" "$out/$deb"
done
echo "test-package: built, installed, run and removed on Debian ${releases[*]}"
