#!/usr/bin/env bash
# web.sh [PORT]: builds the game for web browsers and serves it on http://127.0.0.1:PORT/
# (default 8080) until stopped with Ctrl-C. Open that address in a browser.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh" web
"$root/scripts/web-build.sh" makeover_web
exec node "$root/scripts/web-serve.mjs" "$root/build-web/web" "${1:-8080}"
