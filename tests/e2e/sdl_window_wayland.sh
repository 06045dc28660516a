#!/bin/bash
# The window under a Wayland compositor (Weston on its X backend inside a virtual X server): the
# picture drawn into the compositor's shared-memory buffers, only the changes sent, through full
# screen and back; the renderer's OpenGL where the build has no Wayland library.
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
export XDG_CONFIG_HOME=$work/config
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
# The compositor's own window shows the program, in full screen filling it as a monitor would.
window=$(timeout 20 xdotool search --sync --class "Weston Compositor" | head -1)
[ -n "$window" ] || fail "weston's window did not appear"

# The requests the program sends the compositor are logged (WAYLAND_DEBUG), to be read at the end.
WAYLAND_DEBUG=client timeout 120 "$BIN/zantor2" --fullscreen >"$work/out" 2>"$work/err" &
prog=$!
# The compositor's own background is lit too: wait for the title's grey where the menu's plate will be.
title_shown() {
    local c
    c=$(page_colour 110 66) && [ "${c:0:2}" = "${c:2:2}" ] && [ "${c:2:2}" = "${c:4:2}" ] && [ $((16#${c:0:2})) -ge 64 ]
}
not_menu_shown() { ! menu_shown; }
wait_until 30 title_shown || fail "no title screen in the compositor's window"
focus_window || fail "weston's window never had the keyboard"
xdotool key space
# The menu's red plate at its place in the picture: the page scaled, uploaded and shown whole.
wait_for_menu || fail "no menu on the screen 30 s after Space"
# Drawn by the CPU into the compositor's buffers, the window has no OpenGL on llvmpipe, whose
# threads would show it (SDL's renderer is what a build without libwayland-client gets).
own_buffers=""
grep -qs '^WAYLAND_CLIENT_FOUND:INTERNAL=1' "$BIN/CMakeCache.txt" && own_buffers=1
if [ -n "$own_buffers" ]; then
    ! grep -qs llvmpipe /proc/"$prog"/task/*/comm || fail "the window is drawn through OpenGL on llvmpipe"
fi
# Out of full screen the buffers follow the window's size, and back in they fill the output
# again: the menu is where it belongs, and a key still opens a page over it.
xdotool key alt+Return
wait_until 30 not_menu_shown || fail "the window stayed in full screen after Alt+Enter"
xdotool key alt+Return
wait_for_menu || fail "no menu after leaving full screen and coming back"
xdotool key g
wait_until 30 not_menu_shown || fail "the instructions page did not come over the menu"
xdotool key Escape
wait_for_menu || fail "no menu after the page"
xdotool key e
wait_until 60 program_ended || fail "the program still runs 60 s after E at the menu"
wait "$prog"
status=$?
prog=""
[ "$status" -eq 0 ] || fail "status $status, expected 0"
# On the window's surface (the one a whole picture was first sent to, damaged all over) every
# buffer attached is damaged before its commit, and most presents damage only what changed.
if [ -n "$own_buffers" ]; then
    surface=$(grep -m1 -o 'wl_surface@[0-9]*\.damage(0, 0, 2147483647, 2147483647)' "$work/err" | cut -d. -f1)
    [ -n "$surface" ] || fail "no whole picture was sent to a surface"
    read -r commits undamaged partial < <(awk -v s=" -> $surface." '
        index($0, s "attach(wl_buffer") { attached = 1; damaged = 0 }
        index($0, s "damage") { damaged = 1 }
        index($0, s "damage_buffer(") {
            split(substr($0, index($0, "(") + 1), n, /[,)] */)
            if (n[3] * n[4] < 640 * 480) partial++
        }
        index($0, s "commit()") && attached { commits++; if (!damaged) undamaged++; attached = 0 }
        END { print commits + 0, undamaged + 0, partial + 0 }' "$work/err")
    [ "$undamaged" -eq 0 ] || fail "$undamaged of $commits pictures were committed without damage"
    [ "$partial" -gt 0 ] || fail "none of $commits pictures sent only a changed area"
fi
echo "ok: under Wayland a lit picture, the menu where it belongs out of full screen and back, keys taken, status 0"
