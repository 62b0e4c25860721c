# The phone's 64-bit processor (arm64): Debian's cross compiler, the libraries of Debian's arm64
# packages (multiarch), and the programs run under qemu-user. scripts/cross-test.sh uses it.
set(MAKEOVER_CROSS_TRIPLET aarch64-linux-gnu)
set(MAKEOVER_CROSS_PROCESSOR aarch64)
set(MAKEOVER_CROSS_QEMU qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/debian_cross.cmake)
