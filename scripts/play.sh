#!/usr/bin/env bash
# Installs what is needed, builds, and plays the game: in a window when there is a display,
# otherwise a short headless demo that writes screenshots.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
# The same build the test command makes, so the tests have checked what is played.
"$root/scripts/build.sh" "$root/build"
player="$root/build/bin/makeover"

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$player" "$@"
fi

shots="$root/build/screenshots"
mkdir -p "$shots"
echo "No display found: playing a short demo headless."
(cd "$shots" && SDL_AUDIODRIVER=dummy "$player" --headless --script "$root/scripts/demo.script" \
  --trace "$shots/trace.jsonl" --screenshot "$shots/last.png" "$@")
echo "Screenshots are in $shots:"
ls -1 "$shots"/*.png
