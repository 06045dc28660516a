#!/bin/bash
# The windowed program under a virtual X server: its window shows a picture, takes keys and ends with status 0.
set -u
BIN=$1
if ! command -v Xvfb >/dev/null; then
    echo "skipped: Xvfb is not installed"
    exit 0
fi
for tool in xdotool xprop import convert; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed"; exit 1; }
done

work=$(mktemp -d)
xvfb=""
prog=""
cleanup() {
    [ -n "$prog" ] && kill "$prog" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*"
    cat "$work/err" 2>/dev/null
    exit 1
}

. "$(dirname "$0")/../xvfb.sh"
start_xvfb 1280x1024x24
# In a sanitizer build: D-Bus and the GL driver keep blocks until exit, which is not this program's leak.
export XDG_CONFIG_HOME=$work/config  # the window's settings file
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

timeout 60 "$BIN/zantor2" >"$work/out" 2>"$work/err" &
prog=$!
window=$(timeout 20 xdotool search --sync --name zantor | head -1)
[ -n "$window" ] || fail "no window named zantor appeared"
title=$(xdotool getwindowname "$window")
[ "$title" = "ZANTOR II - Five Rows of Draw" ] || fail "the window's title is '$title', not the game's own name"
xprop -id "$window" _NET_WM_ICON | grep -q "Icon (64 x 64)" || fail "the window carries no 64 pixel icon"

# The first present may come a moment after the window is mapped.
lit=0
for _ in $(seq 50); do
    import -window "$window" "$work/shot.png" 2>/dev/null &&
        lit=$(convert "$work/shot.png" -format '%[fx:maxima>0 ? 1 : 0]' info:)
    [ "$lit" = 1 ] && break
    sleep 0.1
done
[ "$lit" = 1 ] || fail "the screen stayed black"

xdotool windowfocus --sync "$window" 2>/dev/null
xdotool key space
# Past the title the main menu waits; its E chooses Exit, and the goodbye waits for its tune.
wait_for_menu || fail "no menu on the screen 30 s after Space"
xdotool key e
for _ in $(seq 300); do
    kill -0 "$prog" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$prog" 2>/dev/null && fail "the program still runs 30 s after E at the menu"
wait "$prog"
status=$?
prog=""
[ "$status" -eq 0 ] || fail "status $status, expected 0"
echo "ok: a lit window, keys taken, status 0"
