#!/usr/bin/env bash
# Builds the library and its tests for another processor with Debian's cross
# compilers and multiarch libraries, and runs them: the ARM builds under
# qemu-user (through CMAKE_CROSSCOMPILING_EMULATOR), the 32-bit x86 build on
# the machine itself. Installs what is missing first (adding the target's
# architecture to dpkg when it is not there yet), as root or through sudo.
#   scripts/test-cross.sh aarch64|armhf|i386
# Settings from the environment:
#   TESTS=regex      runs only the tests whose names match (ctest -R)
#   BUILD_DIR=dir    the build folder (default build/cross-<arch>)
#   JOBS=n           build and test jobs (default: every processor)
#   BUILD_TYPE=type  the CMake build type (default RelWithDebInfo)
#   UNIT_ONLY=1      builds the library and the unit tests only, without the
#                    tools, the examples and the documentation's programs
#   DEBUG_INFO=0     leaves out the debug information of the default build
#                    type (RelWithDebInfo): the same optimised code, built in
#                    about two thirds of the time
#   BENCH=1          also builds the benchmarks and runs them for a few
#                    milliseconds each, as the native smoke run does; under
#                    an emulator their figures measure nothing
# Cross builds have the headless platform only (no SDL2: the target's SDL
# development packages pull in a whole desktop stack, and its tests need an
# X server), no benchmarks unless BENCH=1 and no packaging test, which builds an outside
# program with the build machine's compiler. The checks of the source tree
# (layout.folder_ties, docs.reference_without_warnings) give the same answer
# on every processor and run in the native build only. Every other test runs.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib/packages.sh

arch=${1:-}
case "$arch" in
aarch64) debian_arch=arm64 triplet=aarch64-linux-gnu compiler=g++-aarch64-linux-gnu emulator=qemu-user run=qemu-aarch64 ;;
armhf) debian_arch=armhf triplet=arm-linux-gnueabihf compiler=g++-arm-linux-gnueabihf emulator=qemu-user run=qemu-arm ;;
i386) debian_arch=i386 triplet=i686-linux-gnu compiler=g++-i686-linux-gnu emulator= run= ;;
*)
    echo "usage: $0 aarch64|armhf|i386" >&2
    exit 2
    ;;
esac

build_dir=${BUILD_DIR:-build/cross-$arch}
jobs=${JOBS:-$(nproc)}
build_type=${BUILD_TYPE:-RelWithDebInfo}
extras=ON
[ "${UNIT_ONLY:-0}" = 1 ] && extras=OFF
debug_info=-g
[ "${DEBUG_INFO:-1}" = 0 ] && debug_info=
flags=("-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 $debug_info -DNDEBUG" "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 $debug_info -DNDEBUG")
bench=OFF
[ "${BENCH:-0}" = 1 ] && bench=ON

# The build machine runs the compiler, CMake and the emulator; the target's
# architecture gives the libraries the library and its tests link.
target_packages=()
for package in "${CROSS_TARGET_PACKAGES[@]}"; do
    target_packages+=("$package:$debian_arch")
done
[ "$bench" = ON ] && target_packages+=("libbenchmark-dev:$debian_arch")
ensure_architecture "$debian_arch"
ensure_packages "${CROSS_HOST_PACKAGES[@]}" "$compiler" ${emulator:+"$emulator"} "${target_packages[@]}"

echo "== $arch build ($build_dir)"
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_TOOLCHAIN_FILE="cmake/toolchains/$triplet.cmake" \
    -DCMAKE_BUILD_TYPE="$build_type" -DVEXADRAW_BUILD_TESTS=ON -DVEXADRAW_BUILD_BENCHMARKS=$bench \
    -DVEXADRAW_BUILD_EXAMPLES="$extras" -DVEXADRAW_BUILD_TOOLS="$extras" -DVEXADRAW_BUILD_DOCS=OFF \
    -DVEXADRAW_PACKAGING_TEST=OFF -DVEXADRAW_SDL=OFF "${flags[@]}" >/dev/null
cmake --build "$build_dir" -j "$jobs"

echo "== $arch tests${TESTS:+ matching $TESTS}"
ctest --test-dir "$build_dir" --output-on-failure -j "$jobs" ${TESTS:+-R "$TESTS"}

if [ "$bench" = ON ]; then
    echo "== $arch benchmark smoke run"
    if ! smoke=$(${run:+"$run"} "$build_dir/bench/vexadraw_bench" --benchmark_filter=/ --benchmark_min_time=0.01 2>&1) ||
        grep -q "ERROR OCCURRED" <<<"$smoke"; then
        echo "$smoke" >&2
        exit 1
    fi
fi
