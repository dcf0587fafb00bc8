# Whether a package is installed: a name with an architecture
# (libpng-dev:armhf) for that architecture, a plain name for the machine's
# own or for all architectures, so that a foreign copy of a library does not
# stand in for the native one.
package_installed() {
    local native
    native=$(dpkg --print-architecture)
    case $1 in
    *:*) dpkg-query -W -f='${Status}\n' "$1" 2>/dev/null | grep -q 'install ok installed' ;;
    *) dpkg-query -W -f='${Status} ${Architecture}\n' "$1" 2>/dev/null |
        grep -Eq "install ok installed ($native|all)\$" ;;
    esac
}

# Runs a command as root: directly when root, else through sudo.
as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    elif command -v sudo >/dev/null 2>&1; then
        sudo "$@"
    else
        echo "error: need root or sudo for: $*" >&2
        return 1
    fi
}

# Installs the Debian packages named as arguments that are not installed yet
# (name:arch for another architecture's). Works as root or through sudo, and
# waits for another apt to finish; does nothing when everything is present.
ensure_packages() {
    local missing=()
    local package
    for package in "$@"; do
        package_installed "$package" || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    if [ "$(id -u)" -ne 0 ] && ! command -v sudo >/dev/null 2>&1; then
        echo "error: missing packages (${missing[*]}) and neither root nor sudo to install them" >&2
        return 1
    fi
    echo "installing: ${missing[*]}"
    as_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -qq \
        --no-install-recommends "${missing[@]}"
}

# Lets dpkg install packages of another architecture (arm64, armhf, i386);
# the next ensure_packages reads that architecture's package lists.
ensure_architecture() {
    [ "$1" = "$(dpkg --print-architecture)" ] && return 0
    dpkg --print-foreign-architectures | grep -qx "$1" && return 0
    echo "adding architecture $1"
    as_root dpkg --add-architecture "$1"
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
# What scripts/test-cross.sh needs on the build machine on top of the cross
# compiler (and, for ARM, the emulator), and the target's libraries, installed
# for the target's architecture.
CROSS_HOST_PACKAGES=(cmake ninja-build pkg-config fonts-dejavu-core)
CROSS_TARGET_PACKAGES=(libc6 libstdc++6 zlib1g-dev libpng-dev libjpeg-dev libgif-dev libfreetype-dev libgtest-dev)
