#!/usr/bin/env bash
# Builds the outside program in consumer/ against the VexaDraw installed under
# PREFIX, twice: through find_package(VexaDraw) and through pkg-config, and
# runs both. Each must take VexaDraw from PREFIX and from nowhere else.
# usage: build_consumer.sh PREFIX SCRATCH_FOLDER
set -euo pipefail
prefix=$(cd "$1" && pwd)
work=$2
source_dir=$(cd "$(dirname "$0")" && pwd)

fail() { echo "FAIL: $*" >&2; exit 1; }

# folder_of NAME: the folder below PREFIX that holds NAME.
folder_of() {
    local file
    file=$(find "$prefix" -name "$1" | head -n 1)
    [ -n "$file" ] || fail "no $1 below $prefix"
    dirname "$file"
}
libdir=$(folder_of libVexaDraw.so)
pcdir=$(folder_of vexadraw.pc)

cmake -S "$source_dir/consumer" -B "$work/cmake-build" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
found=$(sed -n 's/^VexaDraw_DIR:[A-Z]*=//p' "$work/cmake-build/CMakeCache.txt")
[[ $found == "$prefix"/* ]] || fail "find_package took VexaDraw from $found, not from $prefix"
cmake --build "$work/cmake-build" >/dev/null
LD_LIBRARY_PATH="$libdir" "$work/cmake-build/consumer"

export PKG_CONFIG_PATH="$pcdir${PKG_CONFIG_PATH:+:$PKG_CONFIG_PATH}"
[[ $(pkg-config --variable=libdir vexadraw) == "$prefix"/* ]] || fail "pkg-config took vexadraw.pc from elsewhere"
flags=$(pkg-config --cflags --libs vexadraw)
# shellcheck disable=SC2086
c++ -std=c++11 -Wall -Wextra -Werror "$source_dir/consumer/main.cpp" $flags -o "$work/pc-consumer"
LD_LIBRARY_PATH="$libdir" "$work/pc-consumer"
