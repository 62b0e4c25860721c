#!/usr/bin/env bash
# web-build.sh [-j N] [-DOPTION=VALUE]... [TARGET]...: builds the browser version into build-web
# with Debian's Emscripten, N jobs at a time (default: every core), passing on the CMake options
# and the targets given (default: all: the page's folder build-web/web, with the content pack the
# generator writes on node, and the tests that run on node).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
jobs="$(nproc)"
options=()
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    -j) jobs="${2:-}"; shift 2 || true ;;
    -j*) jobs="${1#-j}"; shift ;;
    -D*) options+=("$1"); shift ;;
    -*) echo "web-build.sh: unknown option $1" >&2; exit 2 ;;
    *) targets+=(--target "$1"); shift ;;
  esac
done
if ! [[ "$jobs" =~ ^[1-9][0-9]*$ ]]; then
  echo "web-build.sh: -j wants a number of jobs, not \"$jobs\"" >&2
  exit 2
fi

# emcmake would hand node a flag node 20 refuses; the emulator is node as it is.
emcmake cmake -S "$root" -B "$root/build-web" \
  -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v node)" "${options[@]}"
cmake --build "$root/build-web" -j "$jobs" "${targets[@]}"
