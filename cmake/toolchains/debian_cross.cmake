# What the cross toolchains share: Debian's cross compilers for MAKEOVER_CROSS_TRIPLET, the
# target's libraries and headers from its multiarch packages (/usr/lib/TRIPLET, /usr/include),
# and qemu-user to run its programs: the tests, and GoogleTest's listing of them.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${MAKEOVER_CROSS_PROCESSOR})
set(CMAKE_LIBRARY_ARCHITECTURE ${MAKEOVER_CROSS_TRIPLET})
set(CMAKE_C_COMPILER ${MAKEOVER_CROSS_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${MAKEOVER_CROSS_TRIPLET}-g++)

# Only the target's libraries: the build machine's own in /usr/lib/x86_64-linux-gnu must not be
# taken. Programs (pkg-config, java) are the build machine's.
set(CMAKE_FIND_ROOT_PATH /usr/${MAKEOVER_CROSS_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/${MAKEOVER_CROSS_TRIPLET}/pkgconfig:/usr/share/pkgconfig)
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

# The programs find the target's loader and libraries where the multiarch packages put them
# (/lib/ld-linux-*.so, /usr/lib/TRIPLET). Not the cross compiler's copy of the C library in
# /usr/TRIPLET (qemu's -L): under it qemu 7.2 hangs in the first thread a program starts.
set(CMAKE_CROSSCOMPILING_EMULATOR ${MAKEOVER_CROSS_QEMU})
