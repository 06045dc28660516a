#!/bin/bash
# The real window against a player's hand: a press of any length on a play screen's buttons acts
# exactly once, and a recording with a PrintScreen replays headless to the very picture taken.
set -u
BIN=$(cd "$1" && pwd)
. "$(dirname "$0")/../xvfb.sh"
window_test xdotool xprop import convert cmp
start_xvfb 1280x1024x24
start_wm || fail "the window manager did not start"
export HOME=$work XDG_CONFIG_HOME=$work/config SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

# to_window X Y: the window pixel at the middle of PC pixel (X, Y) of the 4:3 picture.
to_window() {
    local pw ph
    if [ $((WIDTH * 3)) -gt $((HEIGHT * 4)) ]; then pw=$((HEIGHT * 4 / 3)); ph=$HEIGHT; else pw=$WIDTH; ph=$((WIDTH * 3 / 4)); fi
    echo "$(((WIDTH - pw) / 2 + (2 * $1 + 1) * pw / 1280)) $(((HEIGHT - ph) / 2 + (2 * $2 + 1) * ph / 700))"
}

# label Y: a signature of the button label around PC row Y of the button column, as shown.
label() {
    local x0 y0 x1 y1
    read -r x0 y0 < <(to_window 520 $(($1 - 5)))
    read -r x1 y1 < <(to_window 620 $(($1 + 5)))
    timeout 5 import -window "$window" "$work/label.png" 2>/dev/null || return 1
    convert "$work/label.png" -crop $((x1 - x0))x$((y1 - y0))+"$x0"+"$y0" +repage -format '%#' info:
}

# A play screen's button column: blue boxes with white words.
column_shown() {
    local x0 y0 x1 y1
    read -r x0 y0 < <(to_window 520 $(($1 - 5)))
    read -r x1 y1 < <(to_window 620 $(($1 + 5)))
    timeout 5 import -window "$window" "$work/column.png" 2>/dev/null || return 1
    [ "$(convert "$work/column.png" -crop $((x1 - x0))x$((y1 - y0))+"$x0"+"$y0" +repage \
        -format '%[fx:mean.b > 0.5 && mean.r > 0.15 && mean.r < 0.45 ? 1 : 0]' info:)" = 1 ]
}

label_is() { [ "$(label "$1")" = "$2" ]; }
label_is_not() { local now; now=$(label "$1") && [ "$now" != "$2" ]; }

# start PROGRAM BUTTON_Y: the program in a window of 1280 x 960, recording, at its play screen.
start() {
    "$BIN/$1" --window 1280x960 --record "$work/$1.txt" >"$work/out" 2>"$work/err" &
    prog=$!
    window=$(timeout 30 xdotool search --sync --name ZANTOR | head -1)
    [ -n "$window" ] || fail "$1: no window"
    wait_for_lit || fail "$1: the screen stayed black"
    focus_window || fail "$1: the window took no keys"
    xdotool key space
    wait_for_menu || fail "$1: no menu"
    xdotool key p
    eval "$(xdotool getwindowgeometry --shell "$window")"
    wait_until 30 column_shown "$2" || fail "$1: no play screen"
}

# press HOLD_MS: the left button down and up again HOLD_MS later; 0 is xdotool's own click.
press() {
    if [ "$1" = 0 ]; then
        xdotool click 1
    else
        xdotool mousedown 1
        sleep "$(awk "BEGIN { print $1 / 1000 }")"
        xdotool mouseup 1
    fi
}

# presses PROGRAM NAME Y: the button at (570, Y) pressed by every hand; each press turns its
# label over exactly once: it changes, and a moment later it is still the other one.
presses() {
    local before after hold bx by
    read -r bx by < <(to_window 570 "$3")
    xdotool mousemove --window "$window" "$bx" "$by"
    for hold in 0 30 60 100 150 300 0 60; do
        before=$(label "$3") || fail "$1: no picture"
        releases=$(released "$1")
        press "$hold"
        wait_until 5 label_is_not "$3" "$before" || fail "$1: $2 pressed for $hold ms did nothing"
        # The machine has had the release too (the recording notes it as it is fed): the press
        # is over, and a second action of it would have shown.
        wait_until 10 released_more "$1" "$releases" || fail "$1: $2's release never reached the game"
        after=$(label "$3")
        [ "$after" != "$before" ] || fail "$1: $2 pressed for $hold ms acted twice"
        [ "$(grep -c '^press left$' "$work/$1.txt")" -eq $((releases + 1)) ] ||
            fail "$1: $2 pressed for $hold ms reached the game as more than one press"
    done
}

# How many releases of the left button the recording of PROGRAM holds so far.
released() { grep -c '^release left$' "$work/$1.txt"; }
released_more() { [ "$(released "$1")" -gt "$2" ]; }

finish() {
    xdotool key Escape
    xdotool key Escape
    wait_for_menu || fail "$1: Esc Esc did not end the game"
    xdotool key e
    expect_exit_0 "$1 still runs a minute after Exit"
}

start zantor2 98
presses zantor2 SOUND 98
presses zantor2 PAUSE 126
# PrintScreen with the sound switched: the recording notes the shot, and its headless replay
# draws the same picture at that moment.
xdotool key Print
wait_until 10 grep -q '^shot ' "$work/zantor2.txt" || fail "the PrintScreen is not in the recording"
finish zantor2
shot=$(sed -n 's/^shot //p' "$work/zantor2.txt" | head -1)
[ -f "$work/Pictures/$shot" ] || fail "no screenshot $shot in the pictures folder"
mkdir -p "$work/replay"
replay=$(sed -n '2s/^# replay: //p' "$work/zantor2.txt")
read -r -a words <<<"${replay% --script *}"
(cd "$work/replay" && "$BIN/${words[0]}" "${words[@]:1}" --script "$work/zantor2.txt" >/dev/null 2>&1)
status=$?
[ "$status" -eq 0 ] || fail "the recording's replay ended with status $status"
cmp -s <(convert "$work/Pictures/$shot" rgb:-) <(convert "$work/replay/$shot" rgb:-) ||
    fail "the replay's picture at the PrintScreen is not the one the player took"

start zantor1 70
presses zantor1 SOUND 70
finish zantor1
start zantor3 56
# Its first rounds open with a hint over the grid, while which the buttons wait.
hint_gone() {
    local c
    c=$(page_colour 100 80) && ! [ $((16#${c:0:2})) -ge 128 -a $((16#${c:2:2})) -lt 64 -a $((16#${c:4:2})) -lt 64 ]
}
wait_until 30 hint_gone || fail "zantor3: the hint stayed"
presses zantor3 SOUND 56
finish zantor3
echo "ok: presses of 0 to 300 ms acted once each in three games; the PrintScreen replayed to its picture"
