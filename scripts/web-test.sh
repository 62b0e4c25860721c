#!/usr/bin/env bash
# The browser version's tests: the game's tests that need no SDL, EGL, JVM or processes,
# compiled to WebAssembly and run on node; then the browser suite (tests/web), which plays the
# game's page in Chromium and holds it to the desktop player, and reports the page's figures
# into build-web/browser-tests.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh" web
"$root/scripts/web-build.sh"
ctest --test-dir "$root/build-web" --output-on-failure -j "$(nproc)"

# The desktop player the pages are held to, and the content checker whose contact sheet they open.
cmake --build "$root/build" -j "$(nproc)" --target makeover content_pack makeover-assets
(cd "$root/tests/web" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund)
started=$SECONDS
status=0
for suite in "$root"/tests/web/*.test.mjs; do
  node --test "$suite" || status=1
done
echo "browser suite: $((SECONDS - started)) s"
exit "$status"
