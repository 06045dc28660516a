#!/usr/bin/env bash
# The command line every program shares: refusals with a one-line usage, script errors naming the line, help.
set -u
BIN=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# Runs a program with arguments; sets status, out and err.
run() {
    "$@" >"$work/out" 2>"$work/err"
    status=$?
    out=$(cat "$work/out")
    err=$(cat "$work/err")
}

# A refused command line: status 2, nothing on stdout, one line on stderr with the usage.
expect_refused() {
    run "$@"
    [ "$status" -eq 2 ] || fail "$* gave status $status, not 2"
    [ -z "$out" ] || fail "$* wrote to stdout: $out"
    [ "$(wc -l <"$work/err")" -eq 1 ] || fail "$* did not write one line on stderr: $err"
    case "$err" in *usage:*--headless*) ;; *) fail "$* gave no usage: $err" ;; esac
}

# Every program of the build's list, the tests' own among them, takes the same command line.
for program in $(awk '{ print $1 }' "$BIN/programs.txt"); do
    expect_refused "$BIN/$program" --bogus
    expect_refused "$BIN/$program" headless
    expect_refused "$BIN/$program" --headless --clock
    expect_refused "$BIN/$program" --headless --clock soon
    expect_refused "$BIN/$program" --headless --far-memory -5
    expect_refused "$BIN/$program" --headless --script
    expect_refused "$BIN/$program" --window 300x200
    expect_refused "$BIN/$program" --window 800
    expect_refused "$BIN/$program" --window 800x600x2
    expect_refused "$BIN/$program" --headless --volume 101
    expect_refused "$BIN/$program" --headless --volume loud
    expect_refused "$BIN/$program" --headless --record
    expect_refused "$BIN/$program" --write-icon 40 "$work/icon.png"
    expect_refused "$BIN/$program" --write-icon 64

    run "$BIN/$program" --version
    [ "$status" -eq 0 ] || fail "$program --version gave status $status"
    [[ "$out" =~ ^$program\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "$program --version printed: $out"

    # --help lists every option the usage line names.
    run "$BIN/$program" --help
    usage=$(head -1 <<<"$out" | grep -o -- '--[a-z-]*' | sort -u)
    listed=$(tail -n +2 <<<"$out" | grep -o -- '^  --[a-z-]*' | sed 's/^  //' | sort -u)
    [ "$usage" = "$listed" ] || fail "$program: --help lists $(echo $listed), the usage names $(echo $usage)"

    run "$BIN/$program" --help
    [ "$status" -eq 0 ] || fail "$program --help gave status $status"
    case "$out" in "usage: $program "*--script*--picture-sheet*) ;; *) fail "$program --help printed: $out" ;; esac
done

printf 'wait 10\n# fine so far\nkey a\n\nclick 10 10\njump 3\nkey b\n' >"$work/script.txt"
run "$BIN/zantor2" --headless --script "$work/script.txt"
[ "$status" -eq 2 ] || fail "bad script line gave status $status"
[ "$err" = "$work/script.txt:6: unknown command 'jump'" ] || fail "bad script line reported as: $err"

printf 'key Return\n' >"$work/key.txt"
run "$BIN/zantor1" --headless --script "$work/key.txt"
[ "$status" -eq 2 ] || fail "unknown key gave status $status"
case "$err" in "$work/key.txt:1: "*Return*) ;; *) fail "unknown key reported as: $err" ;; esac

run "$BIN/zantor3" --headless --script "$work/missing.txt"
[ "$status" -eq 2 ] || fail "missing script gave status $status"
case "$err" in *missing.txt*) ;; *) fail "missing script reported as: $err" ;; esac

# A script that runs out while the program still waits ends the run with status 3.
printf 'wait 300\n' >"$work/short.txt"
run "$BIN/zantor1" --headless --script "$work/short.txt"
[ "$status" -eq 3 ] || fail "used-up script gave status $status, not 3"

# Every option with a good value is taken: the run goes on until the script is used up.
run "$BIN/zantor2" --headless --script "$work/short.txt" --speaker-log "$work/log" --clock 0 --no-mouse \
    --far-memory 1000 --picture-sheet "$work/sheet.png" --square-pixels --integer-scale --fullscreen --window 800x600 \
    --volume 0 --record "$work/rec.txt"
[ "$status" -eq 3 ] || fail "good options gave status $status, not 3: $err"
grep -qx "# replay: zantor2 --headless --clock 0 --no-mouse --far-memory 1000 --script $work/rec.txt" "$work/rec.txt" ||
    fail "the recording does not name its replay: $(head -2 "$work/rec.txt")"

[ "$failures" -eq 0 ] && echo "runner_args: all passed"
exit $((failures > 0))
