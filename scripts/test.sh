#!/usr/bin/env bash
# Installs what is missing, builds the library, every test and the benchmarks,
# runs the tests and each comparison benchmark briefly, builds the Debian
# packages and an outside program against them, then builds and runs the
# tests again under AddressSanitizer and UndefinedBehaviorSanitizer, and the
# thread test under ThreadSanitizer. The tests include the HTML reference
# build, which must have no Doxygen warning.
# Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib/packages.sh
ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${BENCH_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}" \
    "${DOCS_PACKAGES[@]}"

jobs=$(nproc)
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1}

echo "== release build"
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVEXADRAW_BUILD_TESTS=ON -DVEXADRAW_BUILD_EXAMPLES=ON -DVEXADRAW_BUILD_BENCHMARKS=ON
cmake --build build/release -j "$jobs"
ctest --test-dir build/release --output-on-failure -j "$jobs"

# A few milliseconds per benchmark: every comparison must run through to the
# end, for every library found. The figures of so short a run mean nothing.
echo "== benchmark smoke run"
if ! smoke=$(build/release/bench/vexadraw_bench --benchmark_filter=/ --benchmark_min_time=0.01 2>&1) ||
    grep -q "ERROR OCCURRED" <<<"$smoke"; then
    echo "$smoke" >&2
    exit 1
fi

# The tests ran above; the package build compiles the library once more
# without them (about 50 s on two cores).
echo "== Debian packages"
DEB_BUILD_OPTIONS="nocheck parallel=$jobs" scripts/package.sh build/deb
bash tests/packaging/check_debs.sh build/deb

echo "== sanitizer build"
cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEXADRAW_SANITIZE=ON \
    -DVEXADRAW_BUILD_TESTS=ON -DVEXADRAW_BUILD_EXAMPLES=ON -DVEXADRAW_BUILD_BENCHMARKS=OFF \
    -DVEXADRAW_PACKAGING_TEST=OFF
cmake --build build/sanitize -j "$jobs"
ctest --test-dir build/sanitize --output-on-failure -j "$jobs"

# Contexts on eight threads at once, and the process-wide state they share,
# under ThreadSanitizer: only the library and the thread test are built. No
# report is suppressed. The ThreadSanitizer of gcc 12 cannot lay out its
# shadow memory when the kernel randomises mappings over more address bits
# than it expects (vm.mmap_rnd_bits above 28) and stops with "unexpected
# memory mapping" before the test starts; the test then runs again with
# address randomisation turned off for its process alone.
echo "== thread sanitizer"
cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEXADRAW_TSAN=ON \
    -DVEXADRAW_BUILD_TESTS=ON -DVEXADRAW_BUILD_EXAMPLES=OFF -DVEXADRAW_BUILD_TOOLS=OFF \
    -DVEXADRAW_BUILD_BENCHMARKS=OFF -DVEXADRAW_PACKAGING_TEST=OFF
cmake --build build/tsan -j "$jobs" --target vexadraw_threads
if ! tsan=$(build/tsan/tests/vexadraw_threads 2>&1); then
    if ! grep -q "unexpected memory mapping" <<<"$tsan" ||
        ! tsan=$(setarch "$(uname -m)" -R build/tsan/tests/vexadraw_threads 2>&1); then
        echo "$tsan" >&2
        exit 1
    fi
fi
tail -n 1 <<<"$tsan"

echo "== fuzz smoke"
# Every fuzz target on its seed corpus and then 10 s more, and 10 s of the
# long random run.
scripts/fuzz.sh 10

# The library and its tests for other processors: 32-bit x86 on this
# machine, 64-bit and 32-bit ARM under qemu-user, so that 32-bit sizes and
# pointers, and the NEON rows against the scalar ones, go through the same
# tests (scripts/test-cross.sh, which installs the cross compilers and the
# target's libraries). About 12 minutes on two cores, most of it
# building; UNIT_ONLY=1 would save about a minute.
echo "== other processors"
# The aarch64 build also builds the benchmarks and runs their smoke pass
# under the emulator, so that they keep building and running there. Without
# debug information the three build in about two thirds of the time.
for arch in i386 aarch64 armhf; do
    bench=0
    [ "$arch" = aarch64 ] && bench=1
    BENCH=$bench DEBUG_INFO=0 BUILD_DIR=build/cross-$arch JOBS=$jobs scripts/test-cross.sh "$arch"
done
