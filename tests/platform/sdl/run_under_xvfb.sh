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

# The server picks a free display number itself and writes it to the fd
# named by -displayfd, so that several of these scripts can start at once
# without taking the same number.
log=$(mktemp)
numberfile=$(mktemp)
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$numberfile" >"$log" 2>&1 &
server=$!
stop_server() {
    kill "$server" 2>/dev/null
    wait "$server" 2>/dev/null
    rm -f "$log" "$numberfile"
}
trap stop_server EXIT

# The server is ready once it has told its number and a client can talk to it.
ready=""
number=""
for _ in $(seq 1 600); do
    kill -0 "$server" 2>/dev/null || break
    # The number counts once its line is complete.
    if [ -z "$number" ] && [ "$(wc -l <"$numberfile")" -ge 1 ]; then number=$(tr -dc '0-9' <"$numberfile"); fi
    if [ -n "$number" ] && DISPLAY=":$number" xdotool getdisplaygeometry >/dev/null 2>&1; then
        ready=yes
        break
    fi
    sleep 0.05
done

if [ -z "$ready" ]; then
    reason="Xvfb did not start: $(head -c 300 "$log" | tr '\n' ' ')"
    stop_server
    trap - EXIT
    run_without_server
fi

DISPLAY=":$number" "${command[@]}"
