#!/usr/bin/env bash
# A zantor2 game left mid-round in headless Chromium and Firefox, the same steps in each, comes
# back as it was: reloaded, in a new tab, offline; ?no-continue offers none
# (tests/e2e/web_continue.js). Skipped without emcc, Chromium or node; without Firefox it runs
# in Chromium alone and says so.
set -euo pipefail
build="$(cd "$1" && pwd)"
src="$(cd "$2" && pwd)"
chromium="$(command -v chromium || command -v chromium-browser || true)"
if ! command -v emcc >/dev/null || [ -z "$chromium" ] || ! command -v node >/dev/null; then
    echo "web_continue: skipped (needs emcc, chromium and node: apt-get install emscripten chromium)"
    exit 0
fi
firefox="$(command -v firefox-esr || command -v firefox || true)"
# Firefox is driven over WebDriver BiDi, a WebSocket: Node 20 has one behind a flag.
node_ws=(node --experimental-websocket --no-warnings)
if [ -n "$firefox" ] && ! "${node_ws[@]}" -e 'new WebSocket("ws://127.0.0.1:1").onerror = () => {}' 2>/dev/null; then
    echo "web_continue: Firefox SKIPPED: this node has no WebSocket (Node 20.10 or later has one)"
    firefox=""
elif [ -z "$firefox" ]; then
    echo "web_continue: Firefox SKIPPED (needs firefox-esr: apt-get install firefox-esr); Chromium alone"
fi
work="$build/web-continue-e2e"
rm -rf "$work"
mkdir -p "$work/chromium" "$work/firefox"
bash "$src/tools/web.sh" "$build" "$build/web-continue" >"$work/web.log" 2>&1 || { tail -40 "$work/web.log"; exit 1; }
# The two browsers side by side, each with its own server and profile: the test takes as long
# as one. What they check waits for the program's clock or for the picture, not for the wall.
node "$src/tests/e2e/web_continue.js" "$build/web-continue/site" "$work/chromium" chromium "$chromium" "$build" &
chromium_run=$!
firefox_run=""
if [ -n "$firefox" ]; then
    # No sound is checked here: Firefox's goes to a sound server that is not there.
    PULSE_SERVER="unix:$work/firefox/no-sound-server" "${node_ws[@]}" "$src/tests/e2e/web_continue.js" "$build/web-continue/site" "$work/firefox" firefox "$firefox" "$build" &
    firefox_run=$!
fi
status=0
wait "$chromium_run" || status=1
if [ -n "$firefox_run" ]; then wait "$firefox_run" || status=1; fi
[ "$status" -eq 0 ] || exit 1
echo "web_continue: the game left came back as it was in Chromium${firefox:+ and Firefox}, reloaded, in a new tab and offline"
