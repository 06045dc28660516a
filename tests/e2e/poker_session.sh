#!/usr/bin/env bash
# zantor2 from the menu through several deals, bought cards, STAND, the bet window and BOSS to
# EXIT, replayed twice: the same shots, the same speaker log and the same exit status.
set -u
BIN=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*"
    exit 1
}

session() {
    local out=$1
    mkdir -p "$out"
    cat <<SCRIPT
wait 600
key Space
wait 300
key p
wait 800
shot $out/start.png
click 335 65
wait 1500
shot $out/dealt.png
click 34 42
wait 300
click 83 98
wait 300
click 132 154
wait 300
shot $out/bought.png
click 570 42
wait 9000
shot $out/settled.png
click 570 70
wait 400
click 443 137
wait 400
click 160 217
wait 400
shot $out/bet_window.png
click 420 217
wait 400
click 335 65
wait 1500
click 570 154
wait 300
key Space
wait 1500
shot $out/after_boss.png
click 570 42
wait 9000
click 570 182
wait 500
shot $out/menu.png
key e
wait 20000
SCRIPT
}

for run in 1 2; do
    session "$work/run$run" >"$work/script$run.txt"
    "$BIN/zantor2" --headless --clock 1700000059 --script "$work/script$run.txt" \
        --speaker-log "$work/run$run/speaker.log"
    echo $? >"$work/run$run/status"
done

[ "$(cat "$work/run1/status")" = "0" ] || fail "zantor2 ended with status $(cat "$work/run1/status")"
for f in status speaker.log start.png dealt.png bought.png settled.png bet_window.png after_boss.png menu.png; do
    [ -s "$work/run1/$f" ] || fail "the first run wrote no $f"
    cmp -s "$work/run1/$f" "$work/run2/$f" || fail "$f differs between the runs"
done
# The session was played: the dealt board differs from the face-down start, the bet window from both.
cmp -s "$work/run1/start.png" "$work/run1/dealt.png" && fail "DEAL changed nothing on the screen"
cmp -s "$work/run1/dealt.png" "$work/run1/bought.png" && fail "buying cards changed nothing on the screen"
cmp -s "$work/run1/settled.png" "$work/run1/bet_window.png" && fail "the bet window did not open"
# The exit tune is the log's last: it ends in silence.
[ "$(tail -n 1 "$work/run1/speaker.log" | awk '{print $2}')" = "0" ] || fail "the speaker log does not end in silence"
echo "poker session: two identical runs, $(wc -l <"$work/run1/speaker.log") speaker changes"
