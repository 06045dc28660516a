#!/usr/bin/env bash
# The kept game's answers and refusals, headless in a state folder of its own: Y goes on with it,
# N and a kept game that cannot be played start the very game a run without one would, a game
# ended as the games end it is not kept, and --no-continue keeps and offers nothing.
#
#   bash tests/e2e/continue_edges.sh BIN_DIR
set -u
bin=$(cd "$1" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/continue-edges.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL $case: $*"
    failures=$((failures + 1))
}

clock="--clock 1766200000"
to_menu=$'wait 500\nkey Space\nwait 1000\nkey p\n'
# Dealt, and two cards bought: a game with something to lose.
dealt=$'wait 2000\nclick 334 65\nwait 3000\nclick 34 154\nwait 1000\nclick 84 154\nwait 1000\n'

# run NAME SCRIPT [OPTIONS...]: in $work/NAME, the state folder shared by the case's runs.
run() {
    local name=$1 script=$2
    shift 2
    printf '%s' "$script" >"$work/$name.txt"
    rm -f "$work/$name.checkpoints"
    # shellcheck disable=SC2086 # the clock is two words
    (cd "$work" && "$bin/zantor2" --headless $clock --state-dir state --script "$name.txt" \
        --checkpoints "$name.checkpoints" "$@" >"$name.out" 2>"$name.err")
    local status=$?
    # Every script here ends while the program still runs.
    [ "$status" -eq 3 ] || fail "$name ended with status $status: $(head -c 300 "$work/$name.err")"
}
# The checksum of the run's shot named FILE.
shot() { awk -v f="$2" '$4 == f { print $3 }' "$work/$1.checkpoints"; }
fresh_state() { rm -rf "$work/state"; }
kept() { ls "$work"/state/zantor2.kept 2>/dev/null; }
set_aside() { ls "$work"/state/zantor2.kept.set-aside-* 2>/dev/null | head -1; }

# The same game played without a break: its board 10 ms after the moment the first run ended.
case="uncut"
fresh_state
run uncut "$to_menu$dealt"$'wait 10\nshot board.png\n' --no-continue
uncut_board=$(shot uncut board.png)
run fresh "$to_menu"$'wait 500\nshot play.png\n' --no-continue
fresh_play=$(shot fresh play.png)
[ -n "$uncut_board" ] && [ -n "$fresh_play" ] || fail "the runs without a kept game took no shots"
[ -z "$(kept)" ] || fail "--no-continue kept a game"

# keep: a first run that ends in the middle of the round leaves the game kept.
keep() {
    fresh_state
    run first "$to_menu$dealt"
    [ -n "$(kept)" ] || fail "the run that ended mid-round kept no game"
}
question=$'wait 100\nshot question.png\n'

case="Y goes on with the game as it was left"
keep
holds=$(sed -n 's/^# holds //p' "$work/state/zantor2.kept")
run second "$to_menu$question"$'key y\nwait 10\nshot board.png\n'
[ "$(shot second board.png)" = "$uncut_board" ] || fail "the board is not the one left ($(shot second board.png), not $uncut_board)"
[ -n "$(kept)" ] || fail "the game gone on with is not kept any more"
case "$holds" in "CASH $"[0-9]*) ;; *) fail "the question names '$holds', not the cash" ;; esac

case="a game gone on with, reached by another way to Play, is kept whole again"
keep
run second $'wait 1700\nkey Space\nwait 600\nkey p\n'"$question"$'key y\nwait 10\nclick 132 154\nwait 1500\n'
run third "$to_menu$question"$'key y\nwait 10\nshot board.png\n'
[ -z "$(set_aside)" ] || fail "the game kept by the run that went on with it was set aside: $(head -c 300 "$work/third.err")"
[ "$(shot third board.png)" != "$uncut_board" ] || fail "the third run's board is the first run's: the second run's card was lost"

case="N starts the game a run without a kept one starts"
keep
run second "$to_menu$question"$'key n\nwait 500\nshot play.png\n'
[ "$(shot second play.png)" = "$fresh_play" ] || fail "after N the play screen is not a fresh game's"
[ "$(shot second question.png)" != "$(shot fresh play.png)" ] || fail "no question was asked"

case="Esc Esc ends the game, and nothing is kept"
fresh_state
run first "$to_menu$dealt"$'key Esc\nwait 500\nkey Esc\nwait 2000\n'
[ -z "$(kept)" ] || fail "a game ended with Esc Esc is still kept"

case="--no-continue offers nothing"
keep
run second "$to_menu"$'wait 500\nshot play.png\n' --no-continue
[ "$(shot second play.png)" = "$fresh_play" ] || fail "with --no-continue Play did not start a fresh game at once"
[ -n "$(kept)" ] || fail "--no-continue forgot the kept game"

case="a game another run has is neither offered nor touched"
keep
cp "$work/state/zantor2.kept" "$work/before"
# Held here as the other run would hold it, on a descriptor of this shell's own.
exec 9>>"$work/state/zantor2.kept.lock"
flock -n 9 || fail "the lock could not be taken"
run second "$to_menu"$'wait 500\nshot play.png\n'"$dealt"$'key Esc\nwait 500\nkey Esc\nwait 2000\n'
exec 9>&-
[ "$(shot second play.png)" = "$fresh_play" ] || fail "Play offered the game another run has"
cmp -s "$work/before" "$work/state/zantor2.kept" || fail "a run without the kept game changed or forgot it"

# A kept game that cannot be shown to be this one: told, set aside, and Play starts afresh.
refused() {
    run second "$to_menu"$'wait 3000\nshot play.png\n' "$@"
    [ -n "$(set_aside)" ] || fail "the kept game was not set aside"
    grep -q "could not be continued" "$work/second.err" || fail "nothing said why: $(head -c 300 "$work/second.err")"
    [ "$(shot second play.png)" = "$fresh_play" ] || fail "after the notice the play screen is not a fresh game's"
}
case="a changed kept game is set aside"
keep
sed -i 's/^press left$/press right/' "$work/state/zantor2.kept"
refused
case="a kept game cut short is set aside"
keep
head -c 300 "$work/state/zantor2.kept" >"$work/cut" && mv "$work/cut" "$work/state/zantor2.kept"
refused
case="a kept game of a machine set up otherwise is set aside"
keep
refused --far-memory 500000

[ "$failures" -eq 0 ] && echo "continue edges: every case as expected"
[ "$failures" -eq 0 ]
