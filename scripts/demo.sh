#!/usr/bin/env bash
# Installs what is missing, builds the library, the demo and the game, runs
# the demo (out/demo.png), then the game: in a window when a display can be
# reached, otherwise (and always under CI) a scripted round offscreen whose
# frames land in out/game_frame*.png. Arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib/packages.sh
ensure_packages "${BUILD_PACKAGES[@]}"

cmake -S . -B build/demo -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DVEXADRAW_BUILD_TESTS=OFF -DVEXADRAW_BUILD_EXAMPLES=ON -DVEXADRAW_BUILD_BENCHMARKS=OFF
cmake --build build/demo -j "$(nproc)" --target demo game
./build/demo/examples/demo

# A display is one whose server socket exists: an X display named by
# DISPLAY (":N" on this machine) or a Wayland socket.
display_reachable() {
    if [ -n "${WAYLAND_DISPLAY:-}" ] && [ -S "${XDG_RUNTIME_DIR:-/run/user/$(id -u)}/${WAYLAND_DISPLAY}" ]; then
        return 0
    fi
    [ -n "${DISPLAY:-}" ] || return 1
    local number=${DISPLAY#*:}
    number=${number%%.*}
    case "$DISPLAY" in
        :*|unix:*) [ -S "/tmp/.X11-unix/X${number}" ] ;;
        *) return 0 ;;  # a remote display: the game finds out and falls back itself
    esac
}

if [ "${CI:-}" != "true" ] && display_reachable; then
    ./build/demo/examples/game "$@"
else
    ./build/demo/examples/game --offscreen --out out "$@"
fi
