#!/usr/bin/env bash
# The runner tried as a careless user would: scripts that are no scripts, outputs that cannot be
# written, words with control bytes. Each is refused or reported with a status of its own.
set -u
BIN=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

run() {
    timeout 60 "$@" >"$work/out" 2>"$work/err"
    status=$?
    err=$(cat "$work/err")
}

# expect STATUS PATTERN COMMAND...: the status, and one line on stderr matching the pattern.
expect() {
    local want=$1 pattern=$2
    shift 2
    run "$@"
    [ "$status" -eq "$want" ] || fail "$* gave status $status, not $want: $err"
    [ "$(wc -l <"$work/err")" -eq 1 ] || fail "$* wrote not one line on stderr: $err"
    printf '%s' "$err" | grep -q -- "$pattern" || fail "$* said: $err"
}

printf 'wait 300\n' >"$work/short.txt"
mkdir "$work/folder"

expect 2 "is a directory" "$BIN/zantor1" --headless --script "$work/folder"
expect 2 "larger than" "$BIN/zantor1" --headless --script /dev/zero

# A pipe is a script like a file.
printf 'wait 300\n' | timeout 60 "$BIN/zantor2" --headless --script /dev/stdin 2>"$work/err"
status=$?
[ "$status" -eq 3 ] || fail "a script on a pipe gave status $status: $(cat "$work/err")"
# A named pipe is waited on for its writer, as a pipe should be.
mkfifo "$work/fifo"
timeout 60 "$BIN/zantor2" --headless --script "$work/fifo" 2>"$work/err" &
reader=$!
timeout 60 bash -c 'printf "wait 300\nshot %s\nwait 100\n" "$1" >"$2"' - "$work/fifo-shot.png" "$work/fifo"
wait "$reader"
status=$?
[ "$status" -eq 3 ] && [ -s "$work/fifo-shot.png" ] ||
    fail "a script on a named pipe gave status $status and no shot: $(cat "$work/err")"

# Outputs that cannot be written end the run with status 4, naming the program and the file.
printf 'wait 300\nshot %s\nwait 100\n' "$work/missing/shot.png" >"$work/shot.txt"
expect 4 "^zantor2: cannot write shot '$work/missing/shot.png'" "$BIN/zantor2" --headless --script "$work/shot.txt"
expect 4 "^zantor1: cannot write speaker log" "$BIN/zantor1" --headless --script "$work/short.txt" \
    --speaker-log "$work/missing/log.txt"
expect 4 "^zantor3: cannot write speaker log ''" "$BIN/zantor3" --headless --script "$work/short.txt" --speaker-log ""
expect 4 "^zantor1: cannot write picture sheet" "$BIN/zantor1" --headless --script "$work/short.txt" \
    --picture-sheet "$work/missing/sheet.png"
# A full disk, made for this run alone: no file of the program may grow past 0 bytes (and the
# signal that would end it for that is ignored), so every write fails as on a full disk; its
# complaint comes out through a pipe. A failed write reports status 4 with the system's reason,
# and the file it was aimed at is still there as it was, with nothing of the write beside it.
full=(bash -c 'set -o pipefail; trap "" XFSZ; (ulimit -f 0 && exec "$0" "$@") 2>&1 >/dev/null | cat >&2')
# The title tune of zantor2 changes the speaker at once: the full disk is found then.
printf 'wait 300\nkey Space\nwait 300\n' >"$work/tune.txt"
printf 'kept' >"$work/log.txt"
expect 4 "^zantor2: cannot write speaker log '$work/log.txt'" "${full[@]}" "$BIN/zantor2" --headless \
    --script "$work/tune.txt" --speaker-log "$work/log.txt"
[ -e "$work/log.txt" ] || fail "a speaker log that could not be written was removed"
printf 'kept' >"$work/full.png"
printf 'wait 300\nshot %s\nwait 100\n' "$work/full.png" >"$work/full.txt"
expect 4 "^zantor2: cannot write shot '$work/full.png'" "${full[@]}" "$BIN/zantor2" --headless --script "$work/full.txt"
kept() { [ "$(cat "$1" 2>/dev/null)" = kept ] || fail "$2 on a full disk did not leave its old file whole"; }
no_strays() {
    local strays
    strays=$(find "$work" -name '.*.tmp' -o -name '*.new')
    [ -z "$strays" ] || fail "$1 left files of its own: $strays"
}
kept "$work/full.png" "a shot"
printf 'kept' >"$work/sheet-full.png"
expect 4 "^zantor1: cannot write picture sheet '$work/sheet-full.png': File too large" "${full[@]}" "$BIN/zantor1" \
    --headless --script "$work/short.txt" --picture-sheet "$work/sheet-full.png"
kept "$work/sheet-full.png" "a picture sheet"
printf 'kept' >"$work/icon.png"
expect 4 "^zantor3: cannot write icon '$work/icon.png': File too large" "${full[@]}" "$BIN/zantor3" \
    --write-icon 32 "$work/icon.png"
kept "$work/icon.png" "an icon"
# A shot that does not exist yet leaves no empty picture under its name.
printf 'wait 300\nshot %s\nwait 100\n' "$work/fresh.png" >"$work/fresh.txt"
expect 4 "^zantor2: cannot write shot '$work/fresh.png': File too large" "${full[@]}" "$BIN/zantor2" --headless \
    --script "$work/fresh.txt"
[ -e "$work/fresh.png" ] && fail "a shot on a full disk left a file under its name"
no_strays "a write on a full disk"
# A recording on a full disk says so at the line that does not fit, with the reason, and keeps
# only whole lines (here none); the run still ends with status 4.
expect 4 "^zantor1: cannot write recording '$work/full-recording.txt': File too large; recording stopped" \
    "${full[@]}" "$BIN/zantor1" --headless --script "$work/short.txt" --record "$work/full-recording.txt"
[ -s "$work/full-recording.txt" ] && fail "a recording on a full disk kept a part of a line"

# A shot, a sheet or an icon at a link replaces the file the link leads to, and the link stays.
mkdir "$work/kept"
for kind in shot sheet icon; do
    printf 'old' >"$work/kept/$kind.png"
    ln -s kept/$kind.png "$work/$kind-link.png"
done
printf 'wait 300\nshot %s\nwait 100\n' "$work/shot-link.png" >"$work/link.txt"
run "$BIN/zantor2" --headless --script "$work/link.txt" --picture-sheet "$work/sheet-link.png"
[ "$status" -eq 3 ] || fail "a run with shot and sheet at links gave status $status: $err"
run "$BIN/zantor2" --write-icon 32 "$work/icon-link.png"
for kind in shot sheet icon; do
    [ -L "$work/$kind-link.png" ] || fail "the $kind replaced its link with a plain file"
    [ "$(head -c 4 "$work/kept/$kind.png" | tail -c 3)" = PNG ] || fail "the $kind did not reach the file its link leads to"
done
no_strays "a write through a link"

# A shot named with a NUL byte is refused with the rest of the script, and the sheet waits for
# the script to be checked.
printf 'wait 300\nshot a\000b.png\n' >"$work/nul.txt"
in_work=(bash -c 'cd "$0" && exec "$@"' "$work")
expect 2 "NUL" "${in_work[@]}" "$BIN/zantor2" --headless --script "$work/nul.txt"
printf 'wait 300\nbogus\n' >"$work/bogus.txt"
expect 2 "unknown command" "$BIN/zantor2" --headless --script "$work/bogus.txt" --picture-sheet "$work/sheet-bad.png"
[ -e "$work/sheet-bad.png" ] && fail "the picture sheet was written for a script that was refused"
[ -e "$work/a" ] && fail "a shot named with a NUL byte wrote the name's first part"

# A quoted word shows its control bytes escaped and is cut to a readable length.
expect 2 'unknown argument.*\\x1B\[31m' "$BIN/zantor1" "--bogus$(printf '\033[31m')"
long=$(printf 'x%.0s' $(seq 500))
run "$BIN/zantor1" "--$long"
[ "$status" -eq 2 ] || fail "a long bad argument gave status $status"
quoted=${err#*\'}
quoted=${quoted%%\'*}
[ "${#quoted}" -le 125 ] || fail "a long bad argument was quoted whole (${#quoted} characters)"
printf 'key a\nkey \001\n' >"$work/control.txt"
run "$BIN/zantor1" --headless --script "$work/control.txt"
[ "$status" -eq 2 ] || fail "a control byte in a script gave status $status"
printf '%s' "$err" | grep -q '\\x01' || fail "a control byte in a script line was not escaped: $err"
if printf '%s' "$err" | grep -q "$(printf '\001')"; then fail "a control byte reached the terminal"; fi

# The picture sheet holds the pointer and the title screen's pictures at least.
run "$BIN/zantor2" --headless --script "$work/short.txt" --picture-sheet "$work/sheet.png"
[ "$status" -eq 3 ] || fail "a run with a picture sheet gave status $status: $err"
[ -s "$work/sheet.png" ] || fail "no picture sheet was written"
if command -v identify >/dev/null; then
    size=$(identify -format '%w %h' "$work/sheet.png")
    [ "${size% *}" -eq 1280 ] && [ "${size#* }" -gt 200 ] || fail "the picture sheet is $size"
fi

[ "$failures" -eq 0 ] && echo "runner_edges: all passed"
exit $((failures > 0))
