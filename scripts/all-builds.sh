#!/usr/bin/env bash
# Builds everything a user can ask for, with warnings as errors: each build type with GCC and
# with clang, with and without the sanitizers, one after the other, each from a clean folder that
# goes again when it has built (and stays, with its log, when it has not). Prints one line a
# build and fails when any of them failed.
#
#   scripts/all-builds.sh [FOLDER]      (default: build-all; JOBS=N sets the build's jobs)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:-$root/build-all}"
jobs="${JOBS:-$(nproc)}"
mkdir -p "$out"

failed=0
for compiler in gcc clang; do
  if [ "$compiler" = gcc ]; then
    compilers=(-DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++)
  else
    compilers=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++)
  fi
  for type in Debug Release RelWithDebInfo MinSizeRel; do
    for sanitize in OFF ON; do
      name="$compiler-$type$([ "$sanitize" = ON ] && echo -sanitize || true)"
      dir="$out/$name"
      rm -rf "$dir"
      start=$SECONDS
      if cmake -G "Unix Makefiles" -S "$root" -B "$dir" "${compilers[@]}" -DCMAKE_BUILD_TYPE="$type" \
           -DMAKEOVER_SANITIZE="$sanitize" -DMAKEOVER_WERROR=ON >"$dir.log" 2>&1 &&
         cmake --build "$dir" -j "$jobs" -- -k >>"$dir.log" 2>&1; then
        echo "$name: built in $((SECONDS - start)) s"
        rm -rf "$dir" "$dir.log"
      else
        echo "$name: FAILED after $((SECONDS - start)) s; the first errors of $dir.log:"
        grep -m 10 -E "error|Error" "$dir.log" || true
        failed=1
      fi
    done
  done
done
exit "$failed"
