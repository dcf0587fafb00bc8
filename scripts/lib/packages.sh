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

# What every build of the library needs.
BUILD_PACKAGES=(cmake ninja-build g++ pkg-config zlib1g-dev libpng-dev)
# What the tests and benchmarks need on top.
TEST_PACKAGES=(libgtest-dev libbenchmark-dev)
# What scripts/fuzz.sh needs on top: clang and its sanitizer and libFuzzer runtimes.
FUZZ_PACKAGES=(clang libclang-rt-dev)
