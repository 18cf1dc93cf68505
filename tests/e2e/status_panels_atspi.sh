#!/usr/bin/env bash
# What a screen reader hears as a status bar's panels change: in its own X
# server and buses, a window holding only a status bar changes its panels
# and status_panels_atspi.py listens on the accessibility bus.
# Usage: status_panels_atspi.sh PATH_TO_STATUS_PANELS
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=x11-session.sh
source "$here/x11-session.sh"
# shellcheck source=atspi-session.sh
source "$here/atspi-session.sh"

require_tools Xvfb openbox
atspi_require

atspi_work_dir

x11_start "$work" || fail "no X server"
atspi_start "$work" || fail "no buses"
/usr/bin/python3 "$here/status_panels_atspi.py" "$program" 2>"$work/listener.log" ||
    fail "what a screen reader hears of the panels differs from what it should"
echo "PASS"
