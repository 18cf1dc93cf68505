#!/usr/bin/env bash
# Does what a developer on another Debian release does, in a clean minimal
# chroot of that release (scripts/debian-chroot.sh) holding a copy of this
# tree: first scripts/run.sh on the fresh system (it installs what the
# program needs, builds it, and the program starts and keeps running), then
# scripts/test.sh with the unit and widget tests (which installs every
# package of scripts/install-deps.sh test by that release's names and builds
# everything with warnings as errors). scripts/test-package.sh builds the
# package on that release with scripts/package.sh.
# Usage: scripts/test-debian.sh [RELEASE]   (12 or 13, default 13; as root)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=debian-chroot.sh
source "$root/scripts/debian-chroot.sh"

# The steps inside the chroot: "test-debian.sh --in RELEASE LOGS CHROOT".
in_chroot() { # RELEASE LOGS FS
    local release=$1 logs=$2 fs=$3
    chroot_copy_tree "$fs" /src

    echo "== Debian $release: scripts/run.sh"
    chroot_run "$fs" env QT_QPA_PLATFORM=offscreen bash /src/scripts/run.sh >"$logs/run.log" 2>&1 &
    local run_pid=$! pid
    # run.sh ends by becoming the program: wait for it, then let it run.
    local program=$fs/src/build/app/kadrolet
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
    local deadline=$((SECONDS + 1800))
    until pid=$(program_pid); do
        if ! kill -0 "$run_pid" 2>/dev/null || ((SECONDS > deadline)); then
            wait "$run_pid" || true
            cat "$logs/run.log" >&2
            echo "scripts/run.sh did not start the program on Debian $release" >&2
            exit 1
        fi
        sleep 1
    done
    sleep 5
    kill -0 "$pid" 2>/dev/null || {
        cat "$logs/run.log" >&2
        echo "the program started by scripts/run.sh ended by itself on Debian $release" >&2
        exit 1
    }
    kill "$pid"
    wait "$run_pid" || true
    echo "scripts/run.sh built the program and it ran"

    echo "== Debian $release: scripts/test.sh -L 'unit|widget'"
    chroot_run "$fs" bash /src/scripts/test.sh -L 'unit|widget' >"$logs/test.log" 2>&1 || {
        tail -n 60 "$logs/test.log" >&2
        echo "scripts/test.sh failed on Debian $release" >&2
        exit 1
    }
    grep -E 'tests passed|tests failed' "$logs/test.log"
}

if [[ ${1:-} == --in ]]; then
    in_chroot "${@:2}"
    exit 0
fi

release=${1:-13}
chroot_codename "$release" >/dev/null
if ! chroot_possible; then
    echo "test-debian: no clean chroot can be made here, so Debian $release is not tested" >&2
    [[ ${CI:-} != true ]] || exit 1
    exit 0
fi
logs=$root/build-debian$release
rm -rf "$logs"
mkdir -p "$logs"
chroot_session "$release" bash "$root/scripts/test-debian.sh" --in "$release" "$logs"
echo "test-debian: scripts/run.sh and scripts/test.sh work on Debian $release (logs in $logs)"
