# A virtual X server for the tests and benchmarks that need a real window; sourced, not run.

# window_test TOOL...: the opening of a test in a real window. Skips the test where Xvfb is not
# installed and fails it where a TOOL is missing; makes the scratch folder $work, a fail
# function that also shows the program's errors ($work/err), and a cleanup at exit that ends
# the program ($prog), the window manager ($wm) and the server ($xvfb) and removes $work.
window_test() {
    if ! command -v Xvfb >/dev/null; then
        echo "skipped: Xvfb is not installed"
        exit 0
    fi
    for tool in "$@"; do
        command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed"; exit 1; }
    done
    work=$(mktemp -d)
    xvfb=""
    wm=""
    prog=""
    trap window_test_cleanup EXIT
    # Defined here, not at the top: the other users of this file keep a fail of their own.
    fail() {
        echo "FAIL: $*"
        cat "$work/err" 2>/dev/null
        exit 1
    }
}

window_test_cleanup() {
    [ -n "$prog" ] && kill "$prog" 2>/dev/null
    [ -n "$wm" ] && kill "$wm" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    rm -rf "$work"
}

# wait_until SECONDS COMMAND...: runs COMMAND every tenth of a second until it succeeds (status 0)
# or SECONDS have passed (status 1): a loaded machine gets the time it needs, an idle one no more.
wait_until() {
    local end=$((SECONDS + $1))
    shift
    until "$@"; do
        [ "$SECONDS" -lt "$end" ] || return 1
        sleep 0.1
    done
}

program_ended() { ! kill -0 "$prog" 2>/dev/null; }

# expect_exit_0 MESSAGE: waits up to a minute for the program ($prog) to end, failing with MESSAGE
# while it still runs, then with its status unless that is 0.
expect_exit_0() {
    local status
    wait_until 60 program_ended || fail "$1"
    wait "$prog"
    status=$?
    prog=""
    [ "$status" -eq 0 ] || fail "status $status, expected 0"
}

# start_xvfb WxHxDEPTH: starts the server, points DISPLAY at it and keeps its process in $xvfb.
# Needs $work (a scratch folder) and a fail function. The server picks a free display itself and
# tells its number, so parallel runs cannot collide.
start_xvfb() {
    Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    xvfb=$!
    wait_until 30 test -s "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
    export DISPLAY=":$(tr -d '\n' <"$work/display")"
    unset SDL_VIDEODRIVER WAYLAND_DISPLAY
    # Until the server takes clients: a loaded machine may tell the number a little before.
    wait_until 30 takes_clients || fail "Xvfb took no client: $(cat "$work/xvfb.log")"
}

takes_clients() { xprop -root >/dev/null 2>&1; }

# page_colour X Y: the colour (RRGGBB) that $window shows at PC pixel (X, Y) of its 4:3 picture.
page_colour() {
    local W H pw ph
    # import waits for a click to choose a window that is gone: never more than 5 s here.
    timeout 5 import -window "$window" "$work/page.png" 2>/dev/null || return 1
    read -r W H < <(convert "$work/page.png" -format '%w %h' info:)
    if [ $((W * 3)) -gt $((H * 4)) ]; then pw=$((H * 4 / 3)); ph=$H; else pw=$W; ph=$((W * 3 / 4)); fi
    convert "$work/page.png" -format \
        "%[hex:p{$(((W - pw) / 2 + (2 * $1 + 1) * pw / 1280)),$(((H - ph) / 2 + (2 * $2 + 1) * ph / 700))}]" info:
}

# wait_for_lit: until $window shows its first picture (anything but black); false after 30 s.
wait_for_lit() { wait_until 30 window_lit; }

window_lit() {
    timeout 5 import -window "$window" "$work/shot.png" 2>/dev/null &&
        [ "$(convert "$work/shot.png" -format '%[fx:maxima>0 ? 1 : 0]' info:)" = 1 ]
}

# wait_for_menu: until the main menu stands in $window (the red of its title plate at PC pixel
# (110, 66), left of the plate's name in each of the three games, grey on the title screen);
# false after 30 s.
wait_for_menu() { wait_until 30 menu_shown; }

menu_shown() {
    local colour
    colour=$(page_colour 110 66) && [ $((16#${colour:0:2})) -ge 128 ] &&
        [ $((16#${colour:2:2})) -lt 64 ] && [ $((16#${colour:4:2})) -lt 64 ]
}

# focus_window: gives $window the keyboard and waits until X says it has it, so that the next
# key reaches the program; false when it had not within 10 s.
focus_window() { wait_until 10 take_focus; }

take_focus() {
    # --sync waits for the window manager's answer: never longer than 2 s here.
    timeout 2 xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window" 2>/dev/null
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$window" ]
}

# start_wm: starts jwm without a panel (one covering a window's foot would read in its picture),
# Alt+F4 closing the window in use as its close button does, its home in $work, keeps its process in $wm and waits until it manages the screen; false when
# it did not within 60 s (a loaded machine starts it slowly), starting it again when it ended.
start_wm() {
    local end=$((SECONDS + 60)) starts=0
    printf '<?xml version="1.0"?>\n<JWM>\n<Key mask="A" key="F4">close</Key>\n</JWM>\n' >"$work/.jwmrc"
    while [ "$SECONDS" -lt "$end" ]; do
        # One that ended (it could not take the display) is started again, three times at most.
        if [ -z "${wm:-}" ] || ! kill -0 "$wm" 2>/dev/null; then
            [ "$starts" -lt 3 ] || return 1
            HOME=$work jwm >"$work/jwm.log" 2>&1 &
            wm=$!
            starts=$((starts + 1))
        fi
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        sleep 0.1
    done
    return 1
}
