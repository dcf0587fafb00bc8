# 32-bit ARM with hard float (Debian armhf), run under qemu-user.
# The target's libraries come from Debian's multiarch packages
# (dpkg --add-architecture; scripts/test-cross.sh installs them).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR armv7l)
set(CMAKE_C_COMPILER arm-linux-gnueabihf-gcc)
set(CMAKE_CXX_COMPILER arm-linux-gnueabihf-g++)
set(CMAKE_LIBRARY_ARCHITECTURE arm-linux-gnueabihf)

# CMake looks for the target's libraries and packages in the multiarch
# folders; pkg-config reads the target's .pc files only.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/arm-linux-gnueabihf/pkgconfig:/usr/share/pkgconfig)
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

# Tests and tools run through the emulator.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-arm)
