# shellcheck shell=bash
# Helpers for driving the program in its own X server; sourced by the
# end-to-end test and the screenshot script.
#   x11_start WORKDIR [WxH]   starts Xvfb on a free display (1024x768 unless
#                       told) and a window manager
#   x11_stop            ends what x11_start started
#   x11_work_dir        makes $work, a scratch folder; on exit the program,
#                       the X server and the folder go
#   wait_for SECONDS CMD...   polls CMD until it succeeds
#   require_tools TOOL...     exits, naming the first tool not installed
#   stop_program              ends the program started as $app_pid, if any
#   wait_program_exit SECONDS waits for $app_pid to end; sets exit_status
#   pixel WINDOW X Y    prints the colour at (X, Y) of WINDOW as rrggbb

x11_pids=()

x11_work_dir() {
    work=$(mktemp -d)
    app_pid=
    trap 'stop_program; x11_stop; rm -rf "$work"' EXIT
}

require_tools() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || {
            echo "missing $tool (scripts/install-deps.sh test installs it)" >&2
            exit 1
        }
    done
}

wait_for() {
    local seconds=$1
    shift
    local deadline=$((SECONDS + seconds))
    until "$@"; do
        if ((SECONDS >= deadline)); then
            return 1
        fi
        sleep 0.1
    done
}

stop_program() {
    if [[ -n ${app_pid:-} ]]; then
        kill "$app_pid" 2>/dev/null || true
        wait "$app_pid" 2>/dev/null || true
    fi
    app_pid=
}

program_ended() { ! kill -0 "$app_pid" 2>/dev/null; }

# Fails when the program is still running after SECONDS.
# shellcheck disable=SC2034 # exit_status is for the caller
wait_program_exit() {
    wait_for "$1" program_ended || return 1
    exit_status=0
    wait "$app_pid" || exit_status=$?
    app_pid=
}

# Starts Xvfb and waits until it answers on the display it names. Servers
# of other tests come and go beside it; one that loses a display to them
# ends, and is started again.
x11_server() { # WORK SIZE
    local work=$1 size=$2 attempt pid display
    for attempt in 1 2 3; do
        : >"$work/displayfd"
        # -noreset: a server resets when its last client leaves, and one
        # that connects then (the window manager after our probe) is refused.
        Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$work/displayfd" \
            >>"$work/xvfb.log" 2>&1 &
        pid=$!
        x11_pids+=("$pid")
        wait_for 60 x11_server_up "$pid" "$work/displayfd" || break
        if kill -0 "$pid" 2>/dev/null; then
            display=$(head -n1 "$work/displayfd")
            export DISPLAY=":$display"
            return 0
        fi
        echo "Xvfb ended (attempt $attempt)" >>"$work/xvfb.log"
    done
    echo "Xvfb did not start" >&2
    cat "$work/xvfb.log" >&2
    return 1
}

# Whether the server PID has ended or answers on the display it wrote to
# DISPLAYFD: the window manager gives up at once on a display it cannot open.
x11_server_up() { # PID DISPLAYFD
    kill -0 "$1" 2>/dev/null || return 0
    [[ -s $2 ]] && DISPLAY=":$(head -n1 "$2")" xprop -root -len 0 WM_NAME >/dev/null 2>&1
}

x11_start() {
    local work=$1 size=${2:-1024x768}
    x11_server "$work" "$size" || return 1
    export QT_QPA_PLATFORM=xcb # a real window, whatever the caller runs tests on
    # xdotool matches the Cyrillic titles only in a UTF-8 locale; CI may have none.
    export LC_ALL=C.UTF-8
    # A window manager, so that windows get focus and can be asked to close.
    export XDG_CONFIG_HOME=$work/config XDG_CACHE_HOME=$work/cache
    mkdir -p "$work/runtime" && chmod 700 "$work/runtime"
    export XDG_RUNTIME_DIR=$work/runtime
    openbox --sm-disable >"$work/openbox.log" 2>&1 &
    x11_pids+=($!)
    # xprop succeeds before the property exists too; the window id shows it is set.
    wait_for 60 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"' || {
        echo "the window manager did not start" >&2
        cat "$work/openbox.log" >&2
        return 1
    }
}

x11_stop() {
    local pid
    for pid in "${x11_pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${x11_pids[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
    x11_pids=()
}

pixel() {
    local window=$1 x=$2 y=$3
    import -window "$window" -crop "1x1+$x+$y" +repage -depth 8 rgb:- 2>/dev/null \
        | od -An -tx1 | tr -d ' \n'
}
