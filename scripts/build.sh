#!/usr/bin/env bash
# Configures and builds into the folder given (default: build), passing on any CMake options.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="${1:-$root/build}"
shift || true
cmake -S "$root" -B "$dir" "$@"
cmake --build "$dir" -j "$(nproc)"
