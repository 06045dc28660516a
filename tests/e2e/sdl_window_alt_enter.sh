#!/bin/bash
# Alt+Enter in a real window switches full screen and never reaches the game: a quick burst of them at the menu chooses nothing.
set -u
BIN=$1
. "$(dirname "$0")/../xvfb.sh"
window_test xdotool xprop import convert
start_xvfb 1280x1024x24
# The window manager answers the switches as a desktop's does.
start_wm || fail "the window manager did not start"
export XDG_CONFIG_HOME=$work/config
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

timeout 120 "$BIN/zantor1" --record "$work/session.txt" >"$work/out" 2>"$work/err" &
prog=$!
window=$(timeout 20 xdotool search --sync --name zantor | head -1)
[ -n "$window" ] || fail "no window named zantor appeared"
wait_for_lit || fail "the screen stayed black"
focus_window || fail "the window never had the keyboard"
xdotool key space
wait_for_menu || fail "no menu on the screen 30 s after Space"

# Twenty Alt+Enter 10 ms apart, faster than a hand: X then hands some over with the Alt's
# release before the Enter. An Enter that reached the menu would choose Play.
burst=$(for i in $(seq 20); do printf 'alt+Return '; done)
xdotool key --delay 10 $burst
# The keys are taken in order: E after the burst leaves the menu only if nothing chose Play first.
focus_window || fail "the window lost the keyboard in the switches"
xdotool key e
wait_until 30 program_ended || fail "the program still runs 30 s after E: the burst left the menu (an Enter chose Play)"
wait "$prog"
status=$?
prog=""
[ "$status" -eq 0 ] || fail "status $status, expected 0"
grep -n '^key Enter' "$work/session.txt" && fail "Alt+Enter reached the game as Enter (the recording above)"
grep -q '^key e' "$work/session.txt" || fail "the recording lacks the E that ended the program"
echo "ok: twenty quick Alt+Enter at the menu chose nothing"
