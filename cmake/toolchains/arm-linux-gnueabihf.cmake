# The 32-bit armv7 processor of older phones and tablets (armhf): Debian's cross compiler, the
# libraries of Debian's armhf packages (multiarch), and the programs run under qemu-user.
# scripts/cross-test.sh uses it.
set(MAKEOVER_CROSS_TRIPLET arm-linux-gnueabihf)
set(MAKEOVER_CROSS_PROCESSOR armv7l)
set(MAKEOVER_CROSS_QEMU qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/debian_cross.cmake)
