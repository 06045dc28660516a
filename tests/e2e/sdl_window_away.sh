#!/bin/bash
# The windowed program stands still while its window is minimized: the program time between a
# key before and a key after leaves out the time away, and it goes on to end with status 0.
# PrintScreen writes the page into the pictures folder and never reaches the program. The
# settings file's bad line is told once, and the file is written anew with the window's size.
set -u
BIN=$1
. "$(dirname "$0")/../xvfb.sh"
window_test xdotool xwininfo import convert jwm identify
start_xvfb 1280x1024x24
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
export SDL_AUDIODRIVER=dummy
# The player's folders are the test's own.
export HOME=$work
unset XDG_CONFIG_HOME
# Minimizing is the window manager's to do.
start_wm || fail "the window manager did not start"

mkdir -p "$work/.config/zantor"
printf 'volume = loud\nfullscreen = no\n' >"$work/.config/zantor/zantor.conf"
timeout 120 "$BIN/zantor1" --record "$work/session.txt" >"$work/out" 2>"$work/err" &
prog=$!
window=$(timeout 20 xdotool search --sync --name zantor | head -1)
[ -n "$window" ] || fail "no window named zantor appeared"
map_state() { xwininfo -id "$window" | awk '/Map State:/ {print $3}'; }
is_state() { [ "$(map_state)" = "$1" ]; }
wait_for_state() { wait_until 30 is_state "$1" || fail "the window did not become $1"; }
wait_for_state IsViewable
now_ms() { echo $(($(date +%s%N) / 1000000)); }

# Space passes the title once it is drawn.
wait_for_lit || fail "the window stayed black"
focus_window || fail "the window did not get the keyboard"
xdotool key space
before=$(now_ms)
wait_for_menu || fail "no menu on the screen 30 s after Space"
shown=$(($(now_ms) - before))
xdotool windowminimize --sync "$window" 2>/dev/null || xdotool windowminimize "$window"
wait_for_state IsUnMapped
# The time away itself, which the program's clock must leave out: a span to measure, not a wait.
sleep 3
xdotool windowmap --sync "$window" 2>/dev/null || xdotool windowmap "$window"
wait_for_state IsViewable
back=$(now_ms)
focus_window || fail "the window did not get the keyboard back"
xdotool key Down
after=$(now_ms)
shown=$((shown + after - back))
kill -0 "$prog" 2>/dev/null || fail "the program ended while away"
xdotool key Print
shot_written() {
    shot=$(ls "$work"/Pictures/zantor1-*.png 2>/dev/null | head -1)
    [ -n "$shot" ] && [ "$(identify -format '%w x %h' "$shot" 2>/dev/null)" = "640 x 350" ]
}
wait_until 30 shot_written || fail "PrintScreen wrote no 640 x 350 picture into ~/Pictures: $(ls -R "$work")"
# The menu's Exit, then its goodbye.
xdotool key e
expect_exit_0 "E at the menu did not end the program"

# The recording times each input in program time: the waits between the Space and the Down.
program=$(awk '/^key Space/ { on = 1; next } on && /^key Down/ { print sum; exit } on && /^wait/ { sum += $2 }' \
    "$work/session.txt")
[ -n "$program" ] || fail "the recording lacks the two keys: $(cat "$work/session.txt")"
keys=$(grep -c '^key' "$work/session.txt")
[ "$keys" -eq 3 ] || fail "the program got $keys keys, not Space, Down and E: $(grep '^key' "$work/session.txt")"
real=$((after - before))
echo "  between the keys: $real ms of real time, $program ms of program time, $shown ms seen shown"
[ $((real - program)) -ge 2500 ] || fail "the program's time went on while the window was away"
# The window was seen shown for $shown ms (from the Space to the menu, from back to the Down);
# half of it allows for the program taking the window's changes later than the test sees them.
[ "$program" -ge $((shown / 2)) ] || fail "the program's time stood still while the window was shown"
conf=$work/.config/zantor/zantor.conf
told=$(grep -c "zantor.conf line 1: bad value 'loud' for volume" "$work/err")
[ "$told" -eq 1 ] || fail "the bad settings line was told $told times: $(cat "$work/err")"
grep -q '^# Start in full screen' "$conf" || fail "the settings file was not written with its comments: $(cat "$conf")"
grep -q '^volume = 100$' "$conf" || fail "the bad line was kept: $(cat "$conf")"
grep -Eq '^window = [0-9]+x[0-9]+$' "$conf" || fail "the window's size was not remembered: $(cat "$conf")"
echo "ok: $((real - program)) ms away left out of the program's time, a screenshot, status 0"
