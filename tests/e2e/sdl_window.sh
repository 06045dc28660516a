#!/bin/bash
# The windowed program under a virtual X server: its window shows a picture, takes keys and ends with status 0.
set -u
BIN=$1
. "$(dirname "$0")/../xvfb.sh"
window_test xdotool xprop import convert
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
wait_for_lit || fail "the screen stayed black"

xdotool windowfocus --sync "$window" 2>/dev/null
xdotool key space
# Past the title the main menu waits; its E chooses Exit, and the goodbye waits for its tune.
wait_for_menu || fail "no menu on the screen 30 s after Space"
xdotool key e
expect_exit_0 "the program still runs 30 s after E at the menu"
echo "ok: a lit window, keys taken, status 0"
