#!/bin/bash
# The window under a Wayland compositor (Weston on its X backend inside a virtual X server): the
# picture drawn into the compositor's shared-memory buffers, only the changes sent, through full
# screen and back, on an output of scale 1 and of scale 2; the renderer's OpenGL where the build
# has no Wayland library.
set -u
BIN=$1
. "$(dirname "$0")/../xvfb.sh"
command -v weston >/dev/null || { echo "skipped: weston is not installed"; exit 0; }
window_test xdotool xprop import convert
start_xvfb 1280x960x24
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
export SDL_VIDEODRIVER=wayland
export XDG_STATE_HOME=$work/state  # a game kept for the next run
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
# Drawn by the CPU into the compositor's buffers, the window has no OpenGL on llvmpipe, whose
# threads would show it (SDL's renderer is what a build without libwayland-client gets).
own_buffers=""
grep -qs '^WAYLAND_CLIENT_FOUND:INTERNAL=1' "$BIN/CMakeCache.txt" && own_buffers=1

# The compositor's own background is lit too: wait for the title's grey where the menu's plate will be.
title_shown() {
    local c
    c=$(page_colour 110 66) && [ "${c:0:2}" = "${c:2:2}" ] && [ "${c:2:2}" = "${c:4:2}" ] && [ $((16#${c:0:2})) -ge 64 ]
}
not_menu_shown() { ! menu_shown; }

# play_at SCALE: zantor2 in full screen on a compositor whose output has that scale, through
# its menu, out of full screen and back, a page, and its end.
play_at() {
    # The compositor stands in the window manager's place: the cleanup ends the last one. It
    # composes on the CPU (pixman): its OpenGL on llvmpipe took one to two cores of its own, and
    # on a busy two-core machine it showed nothing for half a minute.
    # Its window in the server is the output's size in pixels, 1280 x 960 at either scale.
    weston --backend=x11-backend.so --use-pixman --width=$((1280 / $1)) --height=$((960 / $1)) --scale="$1" --socket="zantor$1" \
        --idle-time=0 >"$work/weston.log" 2>&1 &
    wm=$!
    wait_until 30 test -S "$XDG_RUNTIME_DIR/zantor$1" || fail "weston did not start: $(cat "$work/weston.log")"
    export WAYLAND_DISPLAY=zantor$1
    # Settings of its own: a window left larger than this output (the last run's) is another
    # case, where SDL's renderer showed the same wrong picture back in full screen.
    export XDG_CONFIG_HOME=$work/config$1
    # The compositor's own window shows the program, in full screen filling it as a monitor would.
    window=$(timeout 20 xdotool search --sync --class "Weston Compositor" | head -1)
    [ -n "$window" ] || fail "weston's window did not appear"
    # The requests the program sends the compositor are logged (WAYLAND_DEBUG), to be read at the end.
    WAYLAND_DEBUG=client timeout 120 "$BIN/zantor2" --fullscreen >"$work/out" 2>"$work/err" &
    prog=$!
    wait_until 30 title_shown || fail "scale $1: no title screen in the compositor's window"
    focus_window || fail "scale $1: weston's window never had the keyboard"
    xdotool key space
    # The menu's red plate at its place in the picture: the page scaled, sent and shown whole.
    wait_for_menu || fail "scale $1: no menu on the screen 30 s after Space"
    if [ -n "$own_buffers" ]; then
        ! grep -qs llvmpipe /proc/"$prog"/task/*/comm || fail "scale $1: the window is drawn through OpenGL on llvmpipe"
    fi
    # Out of full screen the buffers follow the window's size, and back in they fill the output
    # again: the menu is where it belongs, and a key still opens a page over it.
    xdotool key alt+Return
    wait_until 30 not_menu_shown || fail "scale $1: the window stayed in full screen after Alt+Enter"
    xdotool key alt+Return
    wait_for_menu || fail "scale $1: no menu after leaving full screen and coming back"
    xdotool key g
    wait_until 30 not_menu_shown || fail "scale $1: the instructions page did not come over the menu"
    xdotool key Escape
    wait_for_menu || fail "scale $1: no menu after the page"
    xdotool key e
    expect_exit_0 "scale $1: the program still runs a minute after E at the menu"
    [ -z "$own_buffers" ] || check_damage "$1"
    kill "$wm"
    wait "$wm" 2>/dev/null
    wm=""
}

# check_damage SCALE: on the window's surface (the one a whole picture was first sent to,
# damaged all over) every buffer attached was damaged before its commit, and some presents
# damaged only a changed area.
check_damage() {
    local surface commits undamaged partial
    surface=$(grep -m1 -o 'wl_surface@[0-9]*\.damage(0, 0, 2147483647, 2147483647)' "$work/err" | cut -d. -f1)
    [ -n "$surface" ] || fail "scale $1: no whole picture was sent to a surface"
    read -r commits undamaged partial < <(awk -v s=" -> $surface." '
        index($0, s "attach(wl_buffer") { attached = 1; damaged = 0 }
        index($0, s "damage") { damaged = 1 }
        index($0, s "damage_buffer(") {
            split(substr($0, index($0, "(") + 1), n, /[,)] */)
            if (n[3] * n[4] < 640 * 480) partial++
        }
        index($0, s "commit()") && attached { commits++; if (!damaged) undamaged++; attached = 0 }
        END { print commits + 0, undamaged + 0, partial + 0 }' "$work/err")
    [ "$undamaged" -eq 0 ] || fail "scale $1: $undamaged of $commits pictures were committed without damage"
    [ "$partial" -gt 0 ] || fail "scale $1: none of $commits pictures sent only a changed area"
}

play_at 1
play_at 2
echo "ok: under Wayland at scales 1 and 2 a lit picture, the menu where it belongs out of full screen and back, keys taken, status 0"
