#!/usr/bin/env bash
# web-test.sh [-j N]: the browser version's tests, N jobs at a time (default: every core): the
# game's tests that need no SDL, EGL, JVM or processes, compiled to WebAssembly and run on node;
# then the browser suite (tests/web), which serves the game's page, plays it in Chromium and
# holds it to the desktop player, and reports the page's figures into build-web/browser-tests.
# Warnings are errors here, as in the test command.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
jobs="$(nproc)"
case "${1:-}" in
  -j) jobs="${2:-}" ;;
  -j*) jobs="${1#-j}" ;;
  "") ;;
  *) echo "usage: scripts/web-test.sh [-j N]" >&2; exit 2 ;;
esac
if ! [[ "$jobs" =~ ^[1-9][0-9]*$ ]]; then
  echo "web-test.sh: -j wants a number of jobs, not \"$jobs\"" >&2
  exit 2
fi
"$root/scripts/install-deps.sh" web-test
"$root/scripts/web-build.sh" -j "$jobs" -DMAKEOVER_WERROR=ON
ctest --test-dir "$root/build-web" --output-on-failure -j "$jobs"

# The desktop player the pages are held to, and the content checker whose contact sheet they open.
[ -f "$root/build/CMakeCache.txt" ] || cmake -S "$root" -B "$root/build" -DMAKEOVER_WERROR=ON
cmake --build "$root/build" -j "$jobs" --target makeover content_pack makeover-assets
(cd "$root/tests/web" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund)
started=$SECONDS
status=0
for suite in "$root"/tests/web/*.test.mjs; do
  node --test "$suite" || status=1
done
echo "browser suite: $((SECONDS - started)) s"
exit "$status"
