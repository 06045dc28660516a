#!/usr/bin/env bash
# --record: a headless session and a window session each replay on the headless host to the same screens.
set -u
BIN=$1
work=$(mktemp -d)
xvfb=""
cleanup() {
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*"
    exit 1
}

# Replays a recording by the command line its second line names, in the folder given.
replay() {
    local recording=$1 dir=$2 line
    line=$(sed -n '2s/^# replay: //p' "$recording")
    [ -n "$line" ] || fail "no replay line in $recording"
    read -r -a words <<<"${line% --script *}"
    words[0]="$BIN/${words[0]}"
    (cd "$dir" && "${words[@]}" --script "$recording" --speaker-log speaker.log)
}

# Shots on the title, the menu, a page, the play screen after clicks and keys, and the end.
session='wait 500
shot title.png
key Space
wait 300
shot menu.png
move 300 200
key g
wait 600
shot page.png
key Space
wait 300
click 320 120
wait 1500
shot play.png
move 400 300
press right
wait 40
press left
release right
wait 60
release left
type ab#c
key F2
wait 900
shot notice.png
key Esc
key Esc
wait 1500
shot end.png
'
for program in $(awk '$3 == "game" { print $1 }' "$BIN/programs.txt"); do
    mkdir -p "$work/$program/first" "$work/$program/again"
    printf '%s' "$session" >"$work/$program/session.txt"
    (cd "$work/$program/first" &&
        "$BIN/$program" --headless --script ../session.txt --record ../recorded.txt --speaker-log speaker.log)
    first=$?
    replay "$work/$program/recorded.txt" "$work/$program/again"
    again=$?
    [ "$first" -eq "$again" ] || fail "$program ended with $first, its replay with $again"
    for shot in title menu page play notice end; do
        [ -f "$work/$program/first/$shot.png" ] || fail "$program wrote no $shot.png"
        cmp -s "$work/$program/first/$shot.png" "$work/$program/again/$shot.png" ||
            fail "$program: the replay's $shot.png differs"
    done
    cmp -s "$work/$program/first/speaker.log" "$work/$program/again/speaker.log" ||
        fail "$program: the replay's speaker log differs"
    grep -q '^press right$' "$work/$program/recorded.txt" || fail "$program: no right press recorded"
    grep -q '^key 0x0423$' "$work/$program/recorded.txt" || fail "$program: the typed # was not recorded by code"
done

# An unwritable recording is said at once, with status 4.
"$BIN/zantor1" --headless --script "$work/zantor1/session.txt" --record "$work/no/such/dir/rec.txt" 2>"$work/err"
status=$?
[ "$status" -eq 4 ] || fail "an unwritable recording ended with status $status"
grep -q "cannot write recording" "$work/err" || fail "no message for the unwritable recording: $(cat "$work/err")"

# In a window under a virtual X server: the window replays the script at real speed while it
# records; the recording's headless replay shows the same screens, the title's balloons and emblem
# at the same step, since the window's ticks come on the program's own clock.
if ! command -v Xvfb >/dev/null; then
    echo "record_replay: headless sessions alike; window part skipped: Xvfb is not installed"
    exit 0
fi
. "$(dirname "$0")/../xvfb.sh"
start_xvfb 1024x768x24
export SDL_AUDIODRIVER=dummy
export XDG_CONFIG_HOME=$work/config  # the window's settings file
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
mkdir -p "$work/window/first" "$work/window/again"
printf 'wait 800\nshot title.png\nkey Space\nwait 400\nshot menu.png\nkey e\nwait 15000\n' >"$work/window/s.txt"
(cd "$work/window/first" &&
    timeout 60 "$BIN/zantor3" --script ../s.txt --clock 1700000000 --record ../recorded.txt >/dev/null 2>../err)
status=$?
[ "$status" -eq 0 ] || fail "zantor3 in the window ended with status $status: $(cat "$work/window/err")"
grep -q 'recorded in a window' "$work/window/recorded.txt" || fail "the window recording has no header"
replay "$work/window/recorded.txt" "$work/window/again" >/dev/null
status=$?
[ "$status" -eq 0 ] || fail "the window recording's replay ended with status $status"
for shot in title menu; do
    cmp -s "$work/window/first/$shot.png" "$work/window/again/$shot.png" ||
        fail "the window recording's replay shows another $shot.png"
done
echo "record_replay: three headless sessions and a window session replayed alike"
