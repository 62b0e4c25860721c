#!/usr/bin/env bash
# install-deps.sh [GROUP...]: installs the Debian packages that each group of work needs, where
# they are not there already (as root, or with sudo):
#   desktop    the desktop build and its player
#   tests      the desktop build and the whole test suite (the default): the player in a real
#              window (Xvfb), the JNI tests (a JDK), the phone's headers, clang with sanitizers
#   web        the browser build alone: Emscripten, Debian's stb and GoogleTest sources, and
#              dpkg-source (which unpacks the Debian sources of pugixml, zlib and LAME)
#   web-test   the browser build's tests: the browser build, the desktop player the page is held
#              to, Chromium, and npm for the tests' puppeteer-core
#   android    the test suite's, and Android's tools that check the example app (aapt2,
#              zipalign, apksigner, ProGuard)
#   cross      the builds for the phone's processors (scripts/cross-test.sh): Debian's cross
#              compilers for arm64 and armhf, qemu-user, and the game's libraries for both, as
#              Debian's packages of those architectures (multiarch)
set -euo pipefail

desktop=(
  cmake g++ make pkg-config
  libsdl2-dev libsdl2-mixer-dev libstb-dev libpugixml-dev zlib1g-dev
  libmp3lame-dev libmpg123-dev libebur128-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libegl-dev libgles-dev libegl-mesa0 libglx-mesa0 libgl1-mesa-dri
)
tests=(
  "${desktop[@]}" clang-format
  xvfb xauth openbox xdotool x11-utils
  openjdk-17-jdk-headless
  android-platform-frameworks-native-headers android-liblog-dev
  clang clang-14 libclang-rt-14-dev
)
web=(cmake make emscripten dpkg-dev libstb-dev libgtest-dev)
# node and npm may come from elsewhere than Debian (Emscripten's dependency brings Debian's node).
npm=()
command -v npm >/dev/null || npm=(npm)
web_test=("${web[@]}" "${desktop[@]}" chromium "${npm[@]}")
cross_arches=(arm64 armhf)
cross_libraries=(libpugixml-dev zlib1g-dev libstb-dev libmp3lame-dev libmpg123-dev libgtest-dev
                 libgmock-dev)
cross=(cmake make pkg-config g++-aarch64-linux-gnu g++-arm-linux-gnueabihf qemu-user)
for arch in "${cross_arches[@]}"; do
  for p in "${cross_libraries[@]}"; do cross+=("$p:$arch"); done
done

packages=()
foreign=()
for group in "${@:-tests}"; do
  case "$group" in
    desktop) packages+=("${desktop[@]}") ;;
    tests) packages+=("${tests[@]}") ;;
    web) packages+=("${web[@]}") ;;
    web-test) packages+=("${web_test[@]}") ;;
    android) packages+=("${tests[@]}" aapt android-framework-res zipalign apksigner proguard-cli) ;;
    cross)
      packages+=("${cross[@]}")
      foreign+=("${cross_arches[@]}")
      ;;
    *)
      echo "install-deps.sh: no group $group (desktop, tests, web, web-test, android, cross)" >&2
      exit 2
      ;;
  esac
done

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
else
  as_root=(sudo)
fi

# The other architectures' packages come from the same archive once dpkg knows them.
for arch in "${foreign[@]}"; do
  dpkg --print-foreign-architectures | grep -qx "$arch" ||
    "${as_root[@]}" dpkg --add-architecture "$arch"
done

missing=()
for p in $(printf '%s\n' "${packages[@]}" | sort -u); do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  "${as_root[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -q "${missing[@]}"
fi
