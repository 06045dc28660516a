#!/usr/bin/env bash
# The three games in headless Chromium and Firefox, the same steps in each: the site built, each
# page played (title, menu, a page, a whole round, Esc Esc, Exit; one on a phone by touch where
# the browser can be one) and its canvas compared pixel for pixel with the headless host's shots
# of the same moments; the page's keys, Esc in full screen, a moving pointer's cost, hidden tab,
# sizes, bad options; in Chromium a slow first visit and offline play. Skipped without emcc,
# node or Chromium; without Firefox it runs in Chromium alone and says so.
set -euo pipefail
build="$(cd "$1" && pwd)"
src="$(cd "$2" && pwd)"
chromium="$(command -v chromium || command -v chromium-browser || true)"
if ! command -v emcc >/dev/null || [ -z "$chromium" ] || ! command -v node >/dev/null; then
    echo "web_browser: skipped (needs emcc, chromium and node: apt-get install emscripten chromium)"
    exit 0
fi
firefox="$(command -v firefox-esr || command -v firefox || true)"
# Firefox is driven over WebDriver BiDi, a WebSocket: Node 20 has one behind a flag.
node_ws=(node --experimental-websocket --no-warnings)
if [ -n "$firefox" ] && ! "${node_ws[@]}" -e 'new WebSocket("ws://127.0.0.1:1").onerror = () => {}' 2>/dev/null; then
    echo "web_browser: Firefox SKIPPED: this node has no WebSocket (Node 20.10 or later has one)"
    firefox=""
elif [ -z "$firefox" ]; then
    echo "web_browser: Firefox SKIPPED (needs firefox-esr: apt-get install firefox-esr); Chromium alone"
elif ! command -v pulseaudio >/dev/null || ! command -v pactl >/dev/null; then
    # Headless Firefox plays Web Audio only to a sound server.
    echo "web_browser: Firefox SKIPPED (needs a sound server of the test's own: apt-get install pulseaudio pulseaudio-utils)"
    firefox=""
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
mkdir -p "$work/chromium" "$work/firefox"
# The two browsers play side by side: the test takes as long as one. What each checks of the
# page's cost is counted (frames, wakes), which a busy machine makes no larger.
node "$src/tests/e2e/web_browser.js" "$build/web/site" "$work/chromium" chromium "$chromium" "$build" $programs &
chromium_run=$!
firefox_run=""
if [ -n "$firefox" ]; then
    # Headless Firefox plays Web Audio only to a sound server: one of the test's own, whose one
    # sink plays to nothing at the wall clock's pace. Its runtime files stay in the test's folder
    # (no pid file of the user's, which another test's server may hold at the same time).
    mkdir -p "$work/pulse-home"
    HOME="$work/pulse-home" XDG_RUNTIME_DIR="$work/pulse-home" XDG_CONFIG_HOME="$work/pulse-home" \
    pulseaudio -n --daemonize=no --use-pid-file=no --exit-idle-time=-1 --disable-shm=yes \
        -L "module-null-sink sink_name=page rate=48000" \
        -L "module-native-protocol-unix socket=$work/pulse auth-anonymous=1" >"$work/pulse.log" 2>&1 &
    pulse=$!
    trap 'kill "$pulse" 2>/dev/null || true' EXIT
    export PULSE_SERVER="unix:$work/pulse"
    for _ in $(seq 100); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
    pactl info >/dev/null 2>&1 || { echo "FAIL the sound server did not start: $(cat "$work/pulse.log")"; exit 1; }
    "${node_ws[@]}" "$src/tests/e2e/web_browser.js" "$build/web/site" "$work/firefox" firefox "$firefox" "$build" $programs &
    firefox_run=$!
fi
status=0
wait "$chromium_run" || status=1
if [ -n "$firefox_run" ]; then wait "$firefox_run" || status=1; fi
[ "$status" -eq 0 ] || exit 1
echo "web_browser: the three games played in Chromium${firefox:+ and Firefox} as on the headless host"
