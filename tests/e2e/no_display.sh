#!/bin/bash
# Without any display the windowed program says which graphics error stopped it and ends with
# status 1; standard error has one line naming the display problem and the --headless option.
set -u
BIN=$1
out=$(mktemp)
err=$(mktemp)
config=$(mktemp -d)
trap 'rm -rf "$out" "$err" "$config"' EXIT
export XDG_CONFIG_HOME=$config  # the window's settings file

env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 30 "$BIN/zantor1" >"$out" 2>"$err"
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
if [ "$(wc -l <"$err")" -ne 1 ] || ! grep -q '^zantor1: no display.*--headless' "$err"; then
    echo "FAIL: standard error should be one line naming the display and --headless:"
    cat "$err"
    exit 1
fi
echo "ok: $(sed -n 3p "$out")"
