#!/bin/bash
# Without any display the windowed program says which graphics error stopped it and ends with status 1.
set -u
BIN=$1
out=$(mktemp)
trap 'rm -f "$out"' EXIT

env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 30 "$BIN/zantor1" >"$out" 2>/dev/null
status=$?
if [ "$status" -ne 1 ]; then
    echo "FAIL: status $status, expected 1"
    cat "$out"
    exit 1
fi
# The first message names the reason SDL gave; its exact text is SDL's.
if ! grep -qzP '^ \n\nGraphics System Error: [^\n]+\n SMALL PROBLEM: AN EGA OR VGA 640 x 350 MONITOR IS REQUIRED\.\n' "$out"; then
    echo "FAIL: the start-up messages are not there as expected:"
    od -c "$out" | head -20
    exit 1
fi
echo "ok: $(sed -n 3p "$out")"
