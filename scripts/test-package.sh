#!/usr/bin/env bash
# Builds the Debian package and tests it as a user gets it, on Debian 12 and
# on Debian 13, each in clean minimal chroots (scripts/debian-chroot.sh):
#   - builds it with scripts/package.sh in one that has only build-essential
#     and the Build-Depends of debian/control, checking that nothing more
#     comes in before the build, then lintian checks it there;
#   - installs it with apt, without recommends, in a fresh one, checks that
#     it links and runs with its own Depends alone, adds an X server and
#     checks it as a desktop sees it (scripts/check-installed.sh), purges it
#     and checks that nothing of it is left.
# The packages are left in build-package/debianN/.
# Where no chroot can be made (not root, or no mmdebstrap) it says so and
# skips; it installs nothing on this machine unless asked with --host,
# which builds with scripts/package.sh, installs the package here, checks it
# and purges it again.
# Usage: scripts/test-package.sh [--release 12|13]... [--host]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
arch=$(dpkg --print-architecture)
version=$(dpkg-parsechangelog -l "$root/debian/changelog" -S Version)
deb=kadrolet_${version}_$arch.deb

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

# The steps inside a chroot, run by chroot_session as
# "test-package.sh --in build|install RELEASE OUT CHROOT".
in_build_chroot() { # RELEASE OUT FS
    local out=$2 fs=$3
    chroot_copy_tree "$fs" /src
    # build-essential and debian/control's Build-Depends, nothing more.
    chroot_apt "$fs" build-dep /src
    chroot_run "$fs" bash /src/scripts/package.sh /out >"$out/package.log" 2>&1 || {
        tail -n 60 "$out/package.log" >&2
        cp "$fs/out/build.log" "$out/" 2>/dev/null || true
        echo "scripts/package.sh failed on Debian $1" >&2
        exit 1
    }
    if sed '/^built /q' "$out/package.log" | grep '^Installing:'; then
        echo "scripts/package.sh installed more than the Build-Depends before building" >&2
        exit 1
    fi
    cp "$fs/out/$deb" "$fs/out/build.log" "$fs/out/lintian.log" "$out/"
    cat "$out/lintian.log"
    echo "built $out/$deb from the Build-Depends alone; lintian: no error"
}

in_install_chroot() { # RELEASE OUT FS
    local out=$2 fs=$3
    cp "$out/$deb" "$fs/tmp/"
    chroot_apt "$fs" install "/tmp/$deb"
    if chroot_run "$fs" ldd /usr/bin/kadrolet | grep 'not found'; then
        echo "kadrolet needs libraries its Depends do not bring" >&2
        exit 1
    fi
    # Runs with its own Depends alone until stopped.
    local status=0
    chroot_run "$fs" env QT_QPA_PLATFORM=offscreen timeout 5 kadrolet >"$out/offscreen.log" 2>&1 || status=$?
    [[ $status -eq 124 ]] || {
        echo "kadrolet ended with $status on the offscreen platform" >&2
        cat "$out/offscreen.log" >&2
        exit 1
    }
    echo "links and runs with its Depends alone"
    # What check-installed.sh uses: an X server and its tools, and the
    # desktop metadata's validators.
    # shellcheck disable=SC2046 # a list of package names
    chroot_apt "$fs" install $("$root/scripts/install-deps.sh" --list x11) desktop-file-utils appstream
    mkdir -p "$fs/tmp/check"
    cp "$root/scripts/check-installed.sh" "$root/tests/e2e/x11-session.sh" "$fs/tmp/check/"
    chroot_run "$fs" bash /tmp/check/check-installed.sh
    chroot_run "$fs" dpkg-query -L kadrolet >"$out/files"
    echo "== Debian $1: apt purge kadrolet"
    chroot_apt "$fs" purge kadrolet
    if chroot_run "$fs" sh -c 'command -v kadrolet' >/dev/null; then
        echo "kadrolet is still on PATH" >&2
        exit 1
    fi
    check_removed "$out/files" "$fs"
}

if [[ ${1:-} == --in ]]; then
    # shellcheck source=debian-chroot.sh
    source "$root/scripts/debian-chroot.sh"
    "in_$2_chroot" "${@:3}"
    exit 0
fi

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

if ((host)); then
    sudo=()
    [[ $(id -u) -ne 0 ]] && sudo=(sudo)
    "$root/scripts/install-deps.sh" package x11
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

for release in "${releases[@]}"; do
    chroot_codename "$release" >/dev/null
    out=$root/build-package/debian$release
    rm -rf "$out"
    mkdir -p "$out"
    echo "== Debian $release: scripts/package.sh with only the Build-Depends"
    chroot_session "$release" bash "$root/scripts/test-package.sh" --in build "$release" "$out"
    echo "== Debian $release: apt install ./$deb (no recommends)"
    chroot_session "$release" bash "$root/scripts/test-package.sh" --in install "$release" "$out"
done
echo "test-package: built, installed, run and removed on Debian ${releases[*]}"
