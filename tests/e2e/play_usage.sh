#!/bin/bash
# The play command's answer to what it cannot start: one usage line, before it installs or builds anything.
set -u
SRC=$2
fail() {
    echo "FAIL: $*"
    exit 1
}
# The games of the build's list; the tests' own zantor4 is not one of them.
games=$(awk '$3 == "game" { print $1 }' "$1/programs.txt" | paste -sd'|')
usage="usage: tools/play.sh [$games] [the game's options, which it lists with --help]"

out=$(bash "$SRC/tools/play.sh" --help 2>&1)
status=$?
[ "$status" -eq 0 ] || fail "--help ended with status $status"
[ "$out" = "$usage" ] || fail "--help printed: $out"

for wrong in zantor4 zantor help; do
    out=$(bash "$SRC/tools/play.sh" "$wrong" --fullscreen 2>&1)
    status=$?
    [ "$status" -eq 2 ] || fail "'$wrong' ended with status $status"
    [ "$out" = "$usage" ] || fail "'$wrong' printed: $out"
done
echo "ok: --help and unknown programs get the one usage line"
