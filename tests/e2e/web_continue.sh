#!/usr/bin/env bash
# A zantor2 game left mid-round in headless Chromium comes back as it was: reloaded, in a new
# tab, offline; ?no-continue offers none (tests/e2e/web_continue.js). Skipped without emcc,
# Chromium or node.
set -euo pipefail
build="$(cd "$1" && pwd)"
src="$(cd "$2" && pwd)"
chromium="$(command -v chromium || command -v chromium-browser || true)"
if ! command -v emcc >/dev/null || [ -z "$chromium" ] || ! command -v node >/dev/null; then
    echo "web_continue: skipped (needs emcc, chromium and node: apt-get install emscripten chromium)"
    exit 0
fi
work="$build/web-continue-e2e"
rm -rf "$work"
mkdir -p "$work"
bash "$src/tools/web.sh" "$build" "$build/web-continue" >"$work/web.log" 2>&1 || { tail -40 "$work/web.log"; exit 1; }
node "$src/tests/e2e/web_continue.js" "$build/web-continue/site" "$work" "$chromium" "$build"
echo "web_continue: the game left came back as it was, reloaded, in a new tab and offline"
