#!/usr/bin/env bash
# Installs the Debian packages the build, the player and the tests need; with "web", also what
# the browser version and its tests need: Emscripten, Chromium, dpkg-source (which unpacks the
# Debian sources of pugixml, zlib and LAME for the browser build) and node with npm, where they are
# not there already; with "android", Android's tools that scripts/android-check.sh runs.
set -euo pipefail

packages=(
  cmake g++ make pkg-config clang-format
  libsdl2-dev libsdl2-mixer-dev libstb-dev libpugixml-dev zlib1g-dev
  libmp3lame-dev libmpg123-dev libebur128-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libegl-dev libgles-dev libegl-mesa0 libglx-mesa0 libgl1-mesa-dri xvfb xauth
  openjdk-17-jdk-headless
  android-platform-frameworks-native-headers android-liblog-dev
  clang-14 libclang-rt-14-dev
  openbox xdotool x11-utils
)
if [ "${1:-}" = web ]; then
  packages+=(emscripten chromium dpkg-dev)
  command -v node >/dev/null || packages+=(nodejs)
  command -v npm >/dev/null || packages+=(npm)
fi
if [ "${1:-}" = android ]; then
  packages+=(aapt android-framework-res zipalign apksigner proguard-cli)
fi

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
else
  as_root=(sudo)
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
