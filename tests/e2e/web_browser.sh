#!/usr/bin/env bash
# The three games in headless Chromium: the site built, each page played (title, menu, a page, a
# whole round, Esc Esc, Exit; one on a phone by touch) and its canvas compared pixel for pixel
# with the headless host's shots of the same moments; the page's keys, hidden tab, sizes, bad
# options, slow first visit and offline play. Skipped without emcc or Chromium.
set -euo pipefail
build="$(cd "$1" && pwd)"
src="$(cd "$2" && pwd)"
chromium="$(command -v chromium || command -v chromium-browser || true)"
if ! command -v emcc >/dev/null || [ -z "$chromium" ] || ! command -v node >/dev/null; then
    echo "web_browser: skipped (needs emcc, chromium and node: apt-get install emscripten chromium)"
    exit 0
fi
work="$build/web-e2e"
rm -rf "$work"
mkdir -p "$work"
bash "$src/tools/web.sh" "$build" "$build/web" >"$work/web.log" 2>&1 || { tail -40 "$work/web.log"; exit 1; }
programs=$(awk '$3 == "game" { print $1 }' "$build/programs.txt")
for p in $programs; do
    size=$(stat -c %s "$build/web/site/$p.wasm")
    echo "$p.wasm: $size bytes"
    [ "$size" -lt 1048576 ] || { echo "FAIL $p.wasm is $size bytes, over 1 MB"; exit 1; }
done
# The compressed copies a static server may send are the files themselves.
for f in "$build/web/site"/*.html "$build/web/site"/*.js "$build/web/site"/*.wasm; do
    gzip -dc "$f.gz" | cmp -s - "$f" || { echo "FAIL $f.gz is not $f compressed"; exit 1; }
    if [ -e "$f.br" ]; then brotli -dc "$f.br" | cmp -s - "$f" || { echo "FAIL $f.br is not $f compressed"; exit 1; }; fi
done
node "$src/tests/e2e/web_browser.js" "$build/web/site" "$work" "$chromium" "$build" $programs
echo "web_browser: the three games played in Chromium as on the headless host"
