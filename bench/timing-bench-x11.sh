#!/usr/bin/env bash
# Runs timing_bench on a real X server (Xvfb with a window manager, so that
# minimising really unmaps the window) instead of the offscreen platform.
# Usage: bench/timing-bench-x11.sh BUILD_DIR [seconds at 5 ms]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)
shift
work=$(mktemp -d)
# shellcheck source=../tests/e2e/x11-session.sh
source "$root/tests/e2e/x11-session.sh"
trap 'x11_stop; rm -rf "$work"' EXIT
x11_start "$work"
"$build/bench/timing_bench" "$@"
