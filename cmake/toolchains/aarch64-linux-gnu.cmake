# 64-bit ARM (Debian arm64), run under qemu-user.
# The target's libraries come from Debian's multiarch packages
# (dpkg --add-architecture; scripts/test-cross.sh installs them).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

# CMake looks for the target's libraries and packages in the multiarch
# folders; pkg-config reads the target's .pc files only.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

# Tests and tools run through the emulator.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64)
