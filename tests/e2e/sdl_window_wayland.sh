#!/bin/bash
# The window under a Wayland compositor (Weston on its X backend inside a virtual X server): no window surface there, so the renderer shows the picture the CPU scaled.
set -u
BIN=$1
. "$(dirname "$0")/../xvfb.sh"
command -v weston >/dev/null || { echo "skipped: weston is not installed"; exit 0; }
window_test xdotool xprop import convert
start_xvfb 1280x960x24
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
# The compositor stands in the window manager's place: the cleanup ends it.
weston --backend=x11-backend.so --width=1280 --height=960 --socket=zantor --idle-time=0 >"$work/weston.log" 2>&1 &
wm=$!
wait_until 30 test -S "$XDG_RUNTIME_DIR/zantor" || fail "weston did not start: $(cat "$work/weston.log")"
export WAYLAND_DISPLAY=zantor SDL_VIDEODRIVER=wayland
export XDG_CONFIG_HOME=$work/config XDG_STATE_HOME=$work/state
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
# The compositor's own window shows the program, in full screen filling it as a monitor would.
window=$(timeout 20 xdotool search --sync --class "Weston Compositor" | head -1)
[ -n "$window" ] || fail "weston's window did not appear"

timeout 120 "$BIN/zantor2" --fullscreen >"$work/out" 2>"$work/err" &
prog=$!
# The compositor's own background is lit too: wait for the title's grey where the menu's plate will be.
title_shown() {
    local c
    c=$(page_colour 110 66) && [ "${c:0:2}" = "${c:2:2}" ] && [ "${c:2:2}" = "${c:4:2}" ] && [ $((16#${c:0:2})) -ge 64 ]
}
wait_until 30 title_shown || fail "no title screen in the compositor's window"
focus_window || fail "weston's window never had the keyboard"
xdotool key space
# The menu's red plate at its place in the picture: the page scaled, uploaded and shown whole.
wait_for_menu || fail "no menu on the screen 30 s after Space"
xdotool key e
wait_until 60 program_ended || fail "the program still runs 60 s after E at the menu"
wait "$prog"
status=$?
prog=""
[ "$status" -eq 0 ] || fail "status $status, expected 0"
echo "ok: under Wayland a lit picture, the menu where it belongs, keys taken, status 0"
