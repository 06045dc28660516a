#!/bin/bash
# The play command's answer to what it cannot start: one usage line, before it installs or builds anything.
set -u
SRC=$2
fail() {
    echo "FAIL: $*"
    exit 1
}
usage="usage: tools/play.sh [zantor1|zantor2|zantor3] [the game's options, which it lists with --help]"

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
