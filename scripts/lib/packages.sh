# Installs the Debian packages named as arguments that are not installed yet.
# Works as root or through sudo; does nothing when everything is present.
ensure_packages() {
    local missing=()
    local package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    local run_as_root=()
    if [ "$(id -u)" -ne 0 ]; then
        if ! command -v sudo >/dev/null 2>&1; then
            echo "error: missing packages (${missing[*]}) and neither root nor sudo to install them" >&2
            return 1
        fi
        run_as_root=(sudo)
    fi
    echo "installing: ${missing[*]}"
    "${run_as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    "${run_as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# What every build of the library needs; SDL2 gives it real windows (the
# library builds without it, and then has only the headless platform).
BUILD_PACKAGES=(cmake ninja-build g++ pkg-config zlib1g-dev libpng-dev libjpeg-dev libgif-dev libfreetype-dev libsdl2-dev)
# What the tests and benchmarks need on top: the SDL platform's tests run
# under an Xvfb server, type and click with xdotool and read the window
# back with xwd (x11-apps); the TrueType tests render DejaVu Sans.
TEST_PACKAGES=(libgtest-dev libbenchmark-dev xvfb xdotool x11-apps fonts-dejavu-core)
# The libraries the benchmarks compare with, and what scripts/bench.sh reads
# the results with.
BENCH_PACKAGES=(libsdl2-dev libsdl2-gfx-dev libpixman-1-dev python3)
# What scripts/fuzz.sh needs on top: clang and its sanitizer and libFuzzer runtimes.
FUZZ_PACKAGES=(clang libclang-rt-dev)
# What scripts/package.sh needs on top of the build packages to make and
# check the Debian packages.
PACKAGE_PACKAGES=(debhelper devscripts dpkg-dev lintian)
# What scripts/docs.sh needs to build the HTML reference from the headers.
DOCS_PACKAGES=(doxygen)
