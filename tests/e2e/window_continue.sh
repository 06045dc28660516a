#!/bin/bash
# The kept game in a real window: a zantor2 round closed with the window's close comes back, on
# Y, as the very picture it showed, after a question whose picture is the headless host's for
# the same kept game; and a window killed (SIGKILL) at random moments of a round always leaves a
# kept game that goes on, made of the very input the window was fed.
set -u
BIN=$(cd "$1" && pwd)
. "$(dirname "$0")/../xvfb.sh"
window_test xdotool xprop import convert cmp python3
start_xvfb 1280x1024x24
start_wm || fail "the window manager did not start"
export HOME=$work XDG_CONFIG_HOME=$work/config XDG_STATE_HOME=$work/state SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
kept=$work/state/zantor/zantor2.kept

# to_window X Y: the window pixel at the middle of PC pixel (X, Y) of the 4:3 picture.
to_window() {
    local pw ph
    if [ $((WIDTH * 3)) -gt $((HEIGHT * 4)) ]; then pw=$((HEIGHT * 4 / 3)); ph=$HEIGHT; else pw=$WIDTH; ph=$((WIDTH * 3 / 4)); fi
    echo "$(((WIDTH - pw) / 2 + (2 * $1 + 1) * pw / 1280)) $(((HEIGHT - ph) / 2 + (2 * $2 + 1) * ph / 700))"
}

# launch OPTIONS...: zantor2 in a window of 1280 x 960 at its main menu.
launch() {
    "$BIN/zantor2" --window 1280x960 "$@" >"$work/out" 2>"$work/err" &
    prog=$!
    window=$(timeout 30 xdotool search --sync --name ZANTOR | head -1)
    [ -n "$window" ] || fail "no window"
    wait_for_lit || fail "the screen stayed black"
    focus_window || fail "the window took no keys"
    eval "$(xdotool getwindowgeometry --shell "$window")"
    xdotool key space
    wait_for_menu || fail "no menu"
}

# click_at X Y: the left button at PC pixel (X, Y).
click_at() {
    local wx wy
    read -r wx wy < <(to_window "$1" "$2")
    xdotool mousemove --window "$window" "$wx" "$wy" click 1
}

# How many pixels two pictures of one size differ in.
differing() { compare -metric AE "$1" "$2" null: 2>&1 | cut -d' ' -f1; }
# The picture stands still: two looks a fifth of a second apart see the same, but for a blinking
# mark (the board's hint blinks in a 5 x 9 box: 180 pixels of the window at twice the size).
quiet() {
    timeout 5 import -window "$window" "$work/a.png" 2>/dev/null || return 1
    sleep 0.2
    timeout 5 import -window "$window" "$work/b.png" 2>/dev/null || return 1
    [ "$(differing "$work/a.png" "$work/b.png")" -le 200 ]
}

# screenshot: PrintScreen, and the path of the page it wrote.
pictures() { ls "$work/Pictures" 2>/dev/null | wc -l; }
more_pictures() { [ "$(pictures)" -gt "$1" ]; }
screenshot() {
    local before
    before=$(pictures)
    xdotool key Print
    wait_until 10 more_pictures "$before" || fail "PrintScreen wrote no picture"
    echo "$work/Pictures/$(ls -t "$work/Pictures" | head -1)"
}
# The same page but for the blinking mark (45 of its pixels); a board with another card, bet or
# cash differs in hundreds.
same_picture() { [ "$(differing "$1" "$2")" -le 45 ]; }
kept_has() { [ -f "$kept" ] && [ "$(grep -c "^$1\$" "$kept")" -ge "$2" ]; }

# A round: dealt, and a card bought; the picture taken, then the window closed.
launch
xdotool key p
wait_until 30 quiet || fail "the play screen never stood still"
click_at 334 65
wait_until 30 kept_has "release left" 1 || fail "the deal is not in the kept game"
wait_until 30 quiet || fail "the deal never stood still"
click_at 34 154
wait_until 30 kept_has "release left" 2 || fail "the bought card is not in the kept game"
wait_until 30 quiet || fail "the bought card never stood still"
left=$(screenshot)
xdotool key alt+F4
expect_exit_0 "the window's close did not end the program"
[ -f "$kept" ] || fail "the closed round was not kept"
holds=$(sed -n 's/^# holds //p' "$kept")
case "$holds" in "CASH $"[0-9]*) ;; *) fail "the kept game holds '$holds'" ;; esac

# Started again: the question, as the headless host shows it for the same kept game.
mkdir -p "$work/headless/state"
cp "$kept" "$work/headless/state/"
printf 'wait 500\nkey Space\nwait 1000\nkey p\nwait 100\nshot question.png\n' >"$work/headless/question.txt"
(cd "$work/headless" && "$BIN/zantor2" --headless --state-dir state --script question.txt >/dev/null 2>&1)
launch
xdotool key p
wait_until 30 quiet || fail "the question never stood still"
question=$(screenshot)
same_picture "$question" "$work/headless/question.png" ||
    fail "the question is not the one the headless host shows for the kept game ($holds)"
xdotool key y
wait_until 30 quiet || fail "the game gone on with never stood still"
back=$(screenshot)
same_picture "$back" "$left" || fail "Y brought back another picture than the one left"
xdotool key Escape
xdotool key Escape
wait_for_menu || fail "Esc Esc did not end the game gone on with"
[ ! -f "$kept" ] || fail "the game ended with Esc Esc is still kept"
xdotool key e
expect_exit_0 "the program still runs a minute after Exit"

# Killed at random moments of a scripted round: what is kept goes on, and is what was fed.
cat >"$work/round.txt" <<'EOF'
wait 500
key Space
wait 1000
key p
wait 2000
click 334 65
wait 3000
click 34 154
wait 600
click 84 154
wait 600
click 134 154
wait 600
click 184 154
wait 3000
EOF
goes_on() {
    rm -rf "$work/check"
    mkdir -p "$work/check/state"
    cp "$kept" "$work/check/state/"
    printf 'wait 500\nkey Space\nwait 1000\nkey p\nwait 100\nkey y\nwait 100\n' >"$work/check/on.txt"
    (cd "$work/check" && "$BIN/zantor2" --headless --state-dir state --script on.txt >/dev/null 2>"$work/check/err")
    ! grep -q "could not be continued" "$work/check/err" && [ -f "$work/check/state/zantor2.kept" ]
}
kills=0
# The moment is a random count of the lines the window has fed the recording: waited for, not slept.
fed_lines() { [ "$(grep -c . "$work/fed.txt" 2>/dev/null || echo 0)" -ge "$1" ]; }
for delay in $(python3 -c 'import random; print(" ".join(str(random.randint(8, 26)) for _ in range(5)))'); do
    rm -rf "$work/state" "$work/fed.txt"
    "$BIN/zantor2" --window 1280x960 --script "$work/round.txt" --record "$work/fed.txt" >"$work/out" 2>"$work/err" &
    prog=$!
    wait_until 60 fed_lines "$delay" || fail "the window fed no $delay lines of input"
    kill -9 "$prog"
    wait "$prog" 2>/dev/null
    prog=""
    [ -f "$kept" ] || continue
    kills=$((kills + 1))
    goes_on || fail "killed after $delay fed lines, the kept game does not go on: $(cat "$work/check/err")"
    python3 - "$kept" "$work/fed.txt" <<'EOF' || fail "killed after $delay fed lines, the kept game is not the input the window was fed"
import sys
def events(path):
    out, now = [], 0
    for line in open(path).read().splitlines():
        if line.startswith("wait "):
            now += int(line.split()[1])
        elif line and not line.startswith("#") and not line.startswith("shot "):
            out.append((now, line))
    return out
kept, fed = events(sys.argv[1]), events(sys.argv[2])
sys.exit(0 if kept and kept == fed[:len(kept)] else 1)
EOF
done
echo "ok: a closed round came back as shown after the headless host's question ($holds); $kills of 5 kills left a game in play, each went on"
