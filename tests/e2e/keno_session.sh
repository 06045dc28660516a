#!/usr/bin/env bash
# zantor3 from the title through four rounds (one with a bet from the bet window) to EXIT and the
# goodbye, replayed twice on the headless runner: the same shots, speaker log and status each time.
set -u
BIN=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*"
    exit 1
}

# Cells of the upper board are 32 x 20 from (30, 5); DONE stands at (380, 50); the buttons' column
# centre is x = 556 with CHANGE BET at y = 28 and EXIT at y = 140. SHOTS is replaced per run.
cat >"$work/session.txt" <<'SCRIPT'
# zantor3 from the title through three rounds to EXIT and the goodbye.
wait 300
key Space
wait 300
key p
wait 2500
click 110 15
wait 30
click 238 35
wait 30
click 302 55
wait 30
click 142 95
wait 30
click 270 115
wait 30
click 78 135
wait 30
click 174 155
wait 30
shot SHOTS/marking.png
click 414 66
wait 2500
move 600 330
wait 1500
shot SHOTS/spots.png
click 46 15
wait 30
click 174 15
wait 30
click 302 15
wait 30
click 110 35
wait 30
click 238 35
wait 30
click 46 55
wait 30
click 174 55
wait 30
click 302 55
wait 30
click 110 75
wait 30
click 238 75
wait 30
click 46 95
wait 30
click 174 95
wait 30
click 302 95
wait 30
click 110 115
wait 30
click 238 115
wait 30
click 46 135
wait 30
click 174 135
wait 30
click 302 135
wait 30
click 110 155
wait 30
click 238 155
wait 30
wait 6000
shot SHOTS/uncovering.png
wait 25000
shot SHOTS/round2.png
click 556 28
wait 300
click 432 137
wait 200
click 290 217
wait 200
shot SHOTS/bet_window.png
click 418 217
wait 300
click 414 66
wait 2500
click 46 95
wait 30
click 110 95
wait 30
click 174 95
wait 30
click 238 95
wait 30
click 302 95
wait 30
click 46 115
wait 30
click 110 115
wait 30
click 174 115
wait 30
click 238 115
wait 30
click 302 115
wait 30
click 46 135
wait 30
click 110 135
wait 30
click 174 135
wait 30
click 238 135
wait 30
click 302 135
wait 30
click 46 155
wait 30
click 110 155
wait 30
click 174 155
wait 30
click 238 155
wait 30
click 302 155
wait 30
wait 30000
shot SHOTS/round3.png
click 414 66
wait 300
click 78 15
wait 30
click 174 15
wait 30
click 270 15
wait 30
click 46 35
wait 30
click 142 35
wait 30
click 238 35
wait 30
click 334 35
wait 30
click 110 55
wait 30
click 206 55
wait 30
click 302 55
wait 30
click 78 75
wait 30
click 174 75
wait 30
click 270 75
wait 30
click 46 95
wait 30
click 142 95
wait 30
click 238 95
wait 30
click 334 95
wait 30
click 110 115
wait 30
click 206 115
wait 30
click 302 115
wait 30
wait 30000
shot SHOTS/round4.png
click 556 140
wait 500
shot SHOTS/menu.png
wait 4000
key e
wait 20000
SCRIPT

shots="marking spots uncovering bet_window round2 round3 round4 menu"
for run in 1 2; do
    mkdir -p "$work/$run"
    sed "s#SHOTS#$work/$run#g" "$work/session.txt" >"$work/$run.txt"
    "$BIN/zantor3" --headless --clock 1700000000 --script "$work/$run.txt" --speaker-log "$work/$run/speaker.log"
    echo $? >"$work/$run/status"
done

[ "$(cat "$work/1/status")" = 0 ] || fail "the first run ended with status $(cat "$work/1/status")"
cmp -s "$work/1/status" "$work/2/status" || fail "the runs ended with different statuses"
[ -s "$work/1/speaker.log" ] || fail "the speaker log is empty"
cmp -s "$work/1/speaker.log" "$work/2/speaker.log" || fail "the speaker logs differ"
for shot in $shots; do
    [ -f "$work/1/$shot.png" ] || fail "no shot $shot"
    cmp -s "$work/1/$shot.png" "$work/2/$shot.png" || fail "shot $shot differs between the runs"
done

# The rounds really ran: the bet window showed, the marks stayed, the money moved.
for pair in "marking round2" "round2 round3" "round3 round4"; do
    set -- $pair
    cmp -s "$work/1/$1.png" "$work/1/$2.png" && fail "$1 and $2 look the same"
done
# Hits sound at 536 Hz, misses at 360 Hz, picks at 436 Hz.
for hz in 536 360 436; do
    grep -q " $hz\$" "$work/1/speaker.log" || fail "no $hz Hz in the speaker log"
done
echo "ok: zantor3 session replayed alike"
