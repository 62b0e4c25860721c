#!/usr/bin/env bash
# Installs the Debian packages the build, the player and the tests need (clang beside GCC); with
# "web", also what the browser version and its tests need: Emscripten, Chromium, dpkg-source
# (which unpacks the Debian sources of pugixml, zlib and LAME for the browser build) and node with
# npm, where they are not there already; with "cross", what the builds for the phone's processors
# need (scripts/cross-test.sh): Debian's cross compilers for arm64 and armhf, qemu-user, and the
# game's libraries for both, as Debian's packages of those architectures (multiarch).
set -euo pipefail

packages=(
  cmake g++ make pkg-config clang-format
  libsdl2-dev libsdl2-mixer-dev libstb-dev libpugixml-dev zlib1g-dev
  libmp3lame-dev libmpg123-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libegl-dev libgles-dev libegl-mesa0 libglx-mesa0 libgl1-mesa-dri xvfb xauth
  openjdk-17-jdk-headless
  android-platform-frameworks-native-headers android-liblog-dev
  clang clang-14 libclang-rt-14-dev
  openbox xdotool x11-utils
)
cross_arches=(arm64 armhf)
cross_libraries=(libpugixml-dev zlib1g-dev libstb-dev libmp3lame-dev libmpg123-dev libgtest-dev
                 libgmock-dev)
if [ "${1:-}" = web ]; then
  packages+=(emscripten chromium dpkg-dev)
  command -v node >/dev/null || packages+=(nodejs)
  command -v npm >/dev/null || packages+=(npm)
elif [ "${1:-}" = cross ]; then
  packages+=(g++-aarch64-linux-gnu g++-arm-linux-gnueabihf qemu-user)
  for arch in "${cross_arches[@]}"; do
    for p in "${cross_libraries[@]}"; do packages+=("$p:$arch"); done
  done
fi

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
else
  as_root=(sudo)
fi

# The other architectures' packages come from the same archive once dpkg knows them.
if [ "${1:-}" = cross ]; then
  for arch in "${cross_arches[@]}"; do
    dpkg --print-foreign-architectures | grep -qx "$arch" ||
      "${as_root[@]}" dpkg --add-architecture "$arch"
  done
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  "${as_root[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -q "${missing[@]}"
fi
