# shellcheck shell=bash
# A session bus and an accessibility bus of our own, for the tests that read
# a program as a screen reader does; sourced after x11-session.sh.
#   atspi_require       exits, naming what is missing, without the launcher,
#                       dbus-daemon or pyatspi
#   atspi_work_dir      makes $work, a scratch folder, and pids, a list of
#                       process ids; on exit those processes, the X server
#                       and the folder go
#   atspi_start WORKDIR starts both buses and exports DBUS_SESSION_BUS_ADDRESS;
#                       their processes join pids
#   fail MESSAGE        says what failed, with the end of each log in $work,
#                       and exits
atspi_launcher=/usr/libexec/at-spi-bus-launcher

atspi_require() {
    require_tools dbus-daemon dbus-send "$atspi_launcher" /usr/bin/python3
    /usr/bin/python3 -c 'import pyatspi' 2>/dev/null || {
        echo "missing pyatspi (scripts/install-deps.sh test installs python3-pyatspi)" >&2
        exit 1
    }
}

atspi_work_dir() {
    work=$(mktemp -d)
    pids=()
    trap atspi_cleanup EXIT
}

atspi_cleanup() {
    local pid
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    x11_stop
    rm -rf "$work"
}

fail() {
    echo "FAIL: $*" >&2
    for log in "$work"/*.log; do
        echo "--- $log" >&2
        tail -n 20 "$log" >&2 || true
    done
    exit 1
}

atspi_bus_up() {
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
        org.a11y.Bus.GetAddress >/dev/null 2>&1
}

# CI runs as root with no session bus; nothing of the caller's desktop may
# leak in. The launcher registers on the session bus and starts the
# accessibility bus and registry.
atspi_start() {
    local work=$1
    unset AT_SPI_BUS_ADDRESS
    dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$work/bus-address" \
        >"$work/dbus.log" 2>&1 &
    pids+=($!)
    wait_for 20 test -s "$work/bus-address" || {
        echo "no session bus" >&2
        return 1
    }
    DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$work/bus-address")
    export DBUS_SESSION_BUS_ADDRESS
    "$atspi_launcher" --launch-immediately >"$work/launcher.log" 2>&1 &
    pids+=($!)
    wait_for 20 atspi_bus_up || {
        echo "no accessibility bus" >&2
        return 1
    }
}
