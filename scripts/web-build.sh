#!/usr/bin/env bash
# Builds the browser version into build-web (with Debian's Emscripten), passing on any targets
# named (default: all: the page in build-web/web and the tests that run on node). Its content
# pack comes from the desktop build's generator, which is built into build first.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
jobs="$(nproc)"

[ -f "$root/build/CMakeCache.txt" ] || cmake -S "$root" -B "$root/build"
cmake --build "$root/build" -j "$jobs" --target content_generator

# emcmake would hand node a flag node 20 refuses; the emulator is node as it is.
emcmake cmake -S "$root" -B "$root/build-web" \
  -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v node)" \
  -DMAKEOVER_CONTENT_GENERATOR="$root/build/bin/content_generator"
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build "$root/build-web" -j "$jobs" "${targets[@]}"
