#!/usr/bin/env bash
# Installs a built tree into a scratch prefix and builds an outside program
# against it twice: through find_package(VexaDraw) and through pkg-config.
set -euo pipefail
build_dir=$1
source_dir=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build_dir" --prefix "$work/prefix" >/dev/null
for installed in include/vexadraw/version.h share/doc/vexadraw/LICENSE; do
    [ -f "$work/prefix/$installed" ] || { echo "not installed: $installed" >&2; exit 1; }
done

cmake -S "$source_dir/consumer" -B "$work/cmake-build" -G Ninja -DCMAKE_PREFIX_PATH="$work/prefix" >/dev/null
cmake --build "$work/cmake-build" >/dev/null
libdir=$(dirname "$(find "$work/prefix" -name 'libVexaDraw.so' | head -n 1)")
LD_LIBRARY_PATH="$libdir" "$work/cmake-build/consumer"

pcdir=$(dirname "$(find "$work/prefix" -name vexadraw.pc | head -n 1)")
flags=$(PKG_CONFIG_PATH="$pcdir" pkg-config --cflags --libs vexadraw)
# shellcheck disable=SC2086
c++ -std=c++11 -Wall -Wextra -Werror "$source_dir/consumer/main.cpp" $flags -o "$work/pc-consumer"
LD_LIBRARY_PATH="$libdir" "$work/pc-consumer"
echo "installed tree works with find_package and pkg-config"
