#!/usr/bin/env bash
# Builds the game and the tests that need no SDL, EGL, JVM or child processes for the phone's
# processors, 64-bit arm64 and 32-bit armv7 (armhf), with Debian's cross compilers, and runs them
# under qemu-user: there char is unsigned, and on armv7 long and pointers are 32 bits wide.
#
#   scripts/cross-test.sh [arm64|armhf ...]     (default: both, one after the other)
#
# Each goes into build-ARCH with warnings as errors, at -O1 without debug information (the
# quickest to build and run under the emulator). The content pack comes from the desktop build's
# generator, built into build first. The compilers and the target's libraries (Debian multiarch)
# are what scripts/install-deps.sh cross installs.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
jobs="$(nproc)"
arches=("$@")
[ ${#arches[@]} -gt 0 ] || arches=(arm64 armhf)

[ -f "$root/build/CMakeCache.txt" ] || cmake -S "$root" -B "$root/build"
cmake --build "$root/build" -j "$jobs" --target content_generator

for arch in "${arches[@]}"; do
  case "$arch" in
    arm64) toolchain=aarch64-linux-gnu ;;
    armhf) toolchain=arm-linux-gnueabihf ;;
    *) echo "cross-test.sh: no toolchain for $arch (arm64 or armhf)" >&2; exit 2 ;;
  esac
  dir="$root/build-$arch"
  start=$SECONDS
  cmake -S "$root" -B "$dir" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/$toolchain.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS_RELEASE=-O1 -DCMAKE_CXX_FLAGS_RELEASE=-O1 \
    -DMAKEOVER_WERROR=ON -DMAKEOVER_CONTENT_GENERATOR="$root/build/bin/content_generator" \
    >/dev/null
  cmake --build "$dir" -j "$jobs"
  built=$((SECONDS - start))
  ctest --test-dir "$dir" --output-on-failure -j "$jobs"
  echo "cross $arch: built in $built s, tested in $((SECONDS - start - built)) s"
done
