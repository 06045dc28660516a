#!/usr/bin/env bash
# zantor1 from the menu to game over and Exit, played twice on the same clock: the same shots,
# the same speaker log and the same status both times.
set -u
BIN=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*"
    exit 1
}

# Each of three screens: one card uncovered, then FINISHED without a 21, which costs a life;
# the third loss ends the game.
session() {
    local dir=$1
    printf 'wait 500\nkey Space\nwait 300\nkey p\nwait 1500\nshot %s/fresh.png\n' "$dir"
    for screen in 1 2 3; do
        printf 'click 76 34\nwait 1500\nshot %s/uncovered%d.png\n' "$dir" "$screen"
        printf 'click 568 42\nwait 2000\nshot %s/tank%d.png\n' "$dir" "$screen"
        printf 'wait 2500\nshot %s/credit%d.png\nwait 9000\n' "$dir" "$screen"
    done
    printf 'shot %s/game_over.png\nkey Space\nwait 1000\nshot %s/menu.png\nkey e\nwait 15000\n' "$dir" "$dir"
}

for run in 1 2; do
    mkdir -p "$work/$run"
    session "$work/$run" >"$work/script$run.txt"
    "$BIN/zantor1" --headless --clock 1700000000 --script "$work/script$run.txt" --speaker-log "$work/$run/speaker.log"
    echo $? >"$work/$run/status"
done

[ "$(cat "$work/1/status")" = 0 ] || fail "the first run ended with status $(cat "$work/1/status"), not 0"
[ "$(cat "$work/2/status")" = 0 ] || fail "the second run ended with status $(cat "$work/2/status"), not 0"
cmp -s "$work/1/speaker.log" "$work/2/speaker.log" || fail "the speaker logs differ"
[ -s "$work/1/speaker.log" ] || fail "the speaker log is empty"
shots=0
for shot in "$work"/1/*.png; do
    name=$(basename "$shot")
    cmp -s "$shot" "$work/2/$name" || fail "shot $name differs between the runs"
    shots=$((shots + 1))
done
[ "$shots" -eq 12 ] || fail "$shots shots, not 12"

# The game was lost: the red GAME OVER box stands in the middle of the screen, and the menu follows.
over=$(convert "$work/1/game_over.png" -crop 1x1+190+152 -format '%[hex:p{0,0}]' info:)
[ "$over" = "AA0000" ] || fail "no red GAME OVER box at the end of the game ($over)"
cmp -s "$work/1/fresh.png" "$work/1/menu.png" && fail "the menu did not follow the game"
echo "ok: $shots shots and the speaker log the same in both runs, status 0"
