#!/usr/bin/env bash
# Does what a developer on another Debian release does, in a clean minimal
# chroot of that release (scripts/debian-chroot.sh) holding a copy of this
# tree: scripts/test.sh with the unit and widget tests (which installs
# every package of scripts/install-deps.sh test by that release's names and
# builds everything with warnings as errors), scripts/run.sh (the program
# builds, starts and keeps running) and scripts/package.sh (the package
# builds and lintian finds no error).
# Usage: scripts/test-debian.sh [RELEASE]   (12 or 13, default 13; as root)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
release=${1:-13}
# shellcheck source=debian-chroot.sh
source "$root/scripts/debian-chroot.sh"
chroot_codename "$release" >/dev/null
if ! chroot_possible; then
    echo "test-debian: no clean chroot can be made here, so Debian $release is not tested" >&2
    [[ ${CI:-} != true ]] || exit 1
    exit 0
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/kadrolet-debian.XXXXXX")
trap 'chroot_remove_all; rm -rf "$work"' EXIT
fs=$work/debian$release
echo "== Debian $release: a clean system with a copy of the tree"
chroot_make "$release" "$fs"
chroot_copy_tree "$fs" /src
chroot_apt "$fs" update

echo "== Debian $release: scripts/test.sh -L 'unit|widget'"
chroot_run "$fs" bash /src/scripts/test.sh -L 'unit|widget' >"$work/test.log" 2>&1 || {
    tail -n 60 "$work/test.log" >&2
    echo "scripts/test.sh failed on Debian $release" >&2
    exit 1
}
grep -E 'tests passed|tests failed' "$work/test.log"

echo "== Debian $release: scripts/run.sh"
chroot_run "$fs" env QT_QPA_PLATFORM=offscreen bash /src/scripts/run.sh >"$work/run.log" 2>&1 &
run_pid=$!
# run.sh ends by becoming the program: wait for it, then let it run.
program=$fs/src/build/app/kadrolet
program_pid() {
    local p
    for p in /proc/[0-9]*; do
        if [[ $(readlink "$p/exe" 2>/dev/null) == "$program" ]]; then
            echo "${p#/proc/}"
            return 0
        fi
    done
    return 1
}
deadline=$((SECONDS + 1800))
until pid=$(program_pid); do
    if ! kill -0 "$run_pid" 2>/dev/null || ((SECONDS > deadline)); then
        wait "$run_pid" || true
        cat "$work/run.log" >&2
        echo "scripts/run.sh did not start the program on Debian $release" >&2
        exit 1
    fi
    sleep 1
done
sleep 5
kill -0 "$pid" 2>/dev/null || {
    cat "$work/run.log" >&2
    echo "the program started by scripts/run.sh ended by itself on Debian $release" >&2
    exit 1
}
kill "$pid"
wait "$run_pid" || true
echo "scripts/run.sh built the program and it ran"

echo "== Debian $release: scripts/package.sh"
chroot_run "$fs" bash /src/scripts/package.sh /out >"$work/package.log" 2>&1 || {
    tail -n 60 "$work/package.log" >&2
    echo "scripts/package.sh failed on Debian $release" >&2
    exit 1
}
tail -n 2 "$work/package.log"
echo "test-debian: scripts/test.sh, run.sh and package.sh work on Debian $release"
