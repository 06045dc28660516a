#!/usr/bin/env bash
# The site's offline copy across a new build, behind servers that send max-age, only
# Last-Modified, or no-cache; two copies on one host; every page's policy and the address
# options' words (tests/e2e/web_offline.js). Skipped without emcc, Chromium or node.
set -euo pipefail
build="$(cd "$1" && pwd)"
src="$(cd "$2" && pwd)"
chromium="$(command -v chromium || command -v chromium-browser || true)"
if ! command -v emcc >/dev/null || [ -z "$chromium" ] || ! command -v node >/dev/null || ! command -v python3 >/dev/null; then
    echo "web_offline: skipped (needs emcc, chromium, node and python3)"
    exit 0
fi
work="$build/web-offline-e2e"
rm -rf "$work"
mkdir -p "$work"
bash "$src/tools/web.sh" "$build" "$build/web-offline" >"$work/web.log" 2>&1 || { tail -40 "$work/web.log"; exit 1; }
node "$src/tests/e2e/web_offline.js" "$build/web-offline/site" "$work" "$chromium" "$src"
echo "web_offline: each new build came whole, both copies played offline, the pages kept their policy"
