#!/usr/bin/env bash
# Installs what is missing, builds the library and the demo, and runs it.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib/packages.sh
ensure_packages "${BUILD_PACKAGES[@]}"

cmake -S . -B build/demo -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DVEXADRAW_BUILD_TESTS=OFF -DVEXADRAW_BUILD_EXAMPLES=ON -DVEXADRAW_BUILD_BENCHMARKS=OFF
cmake --build build/demo -j "$(nproc)" --target demo
./build/demo/examples/demo "$@"
