#!/usr/bin/env bash
# Builds the game host's threads test with clang's ThreadSanitizer into build-tsan and runs it:
# a GL thread drawing, eight threads touching, the UI thread's taps, back key and trips away, all
# at once. Any data race or lock-order inversion fails the run. Only that program and what it
# links are built; its content pack comes from the desktop build's generator, built into build
# first.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
jobs="$(nproc)"
dir="$root/build-tsan"

[ -f "$root/build/CMakeCache.txt" ] || cmake -S "$root" -B "$root/build"
cmake --build "$root/build" -j "$jobs" --target content_generator

start=$SECONDS
cmake -S "$root" -B "$dir" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DMAKEOVER_TSAN=ON -DMAKEOVER_BENCH=OFF -DMAKEOVER_WERROR=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DMAKEOVER_CONTENT_GENERATOR="$root/build/bin/content_generator" >/dev/null
cmake --build "$dir" -j "$jobs" --target embed_thread_tests
built=$((SECONDS - start))

export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 ${TSAN_OPTIONS:-}"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
ctest --test-dir "$dir" --output-on-failure -R '^GameHostThreads\.'
echo "tsan: built in $built s, tested in $((SECONDS - start - built)) s"
