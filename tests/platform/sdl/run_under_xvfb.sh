#!/usr/bin/env bash
# Runs a command with DISPLAY set to a fresh Xvfb server on a free display
# number, and stops the server afterwards. When no server can be started the
# command still runs, without a display and with VEXADRAW_NO_X_SERVER saying
# why, so that its tests report themselves skipped.
set -u
unset WAYLAND_DISPLAY

run_without_server() {
    echo "run_under_xvfb: $reason" >&2
    unset DISPLAY
    VEXADRAW_NO_X_SERVER="$reason" exec "${command[@]}"
}

command=("$@")
# The tests read windows back with xwd and type and click with xdotool.
for tool in Xvfb xdotool xwd; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        reason="$tool is not installed"
        run_without_server
    fi
done

number=""
for candidate in $(seq 90 189); do
    if [ ! -e "/tmp/.X${candidate}-lock" ] && [ ! -e "/tmp/.X11-unix/X${candidate}" ]; then
        number=$candidate
        break
    fi
done
if [ -z "$number" ]; then
    reason="no free X display number"
    run_without_server
fi

log=$(mktemp)
Xvfb ":$number" -screen 0 1024x768x24 -nolisten tcp >"$log" 2>&1 &
server=$!
stop_server() {
    kill "$server" 2>/dev/null
    wait "$server" 2>/dev/null
    rm -f "$log"
}
trap stop_server EXIT

# The server is ready once a client can talk to it.
ready=""
for _ in $(seq 1 200); do
    kill -0 "$server" 2>/dev/null || break
    if [ -S "/tmp/.X11-unix/X${number}" ] && DISPLAY=":$number" xdotool getdisplaygeometry >/dev/null 2>&1; then
        ready=yes
        break
    fi
    sleep 0.05
done

if [ -z "$ready" ]; then
    reason="Xvfb :$number did not start: $(head -c 300 "$log" | tr '\n' ' ')"
    stop_server
    trap - EXIT
    run_without_server
fi

DISPLAY=":$number" "${command[@]}"
