#!/usr/bin/env bash
# A script near the 4 MB the runner takes, of typed lines or of clicks, runs in memory well under
# 100 MB: what a script holds grows with its lines, not with its characters or its clicks' parts.
set -u
BIN=$1
if [ ! -x /usr/bin/time ]; then
    echo "skipped: /usr/bin/time is not installed"
    exit 0
fi
# A sanitizer build's shadow memory and quarantine are no measure of the program's own.
if grep -q __asan_init "$BIN/zantor1"; then
    echo "skipped: a sanitizer build"
    exit 0
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
limit_kb=$((100 * 1024))

python3 - "$work" <<'PY'
import sys
work = sys.argv[1]
for name, line in (("type", "type " + "abcdefghij" * 7 + "\n"), ("click", "click 100 200\n")):
    with open(f"{work}/{name}.txt", "w") as f:
        f.write(line * ((4 << 20) // len(line) - 1))
PY
for kind in type click; do
    /usr/bin/time -v "$BIN/zantor1" --headless --script "$work/$kind.txt" >/dev/null 2>"$work/$kind.err"
    status=$?
    peak=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$work/$kind.err")
    [ "$status" -eq 3 ] || { echo "FAIL: the $kind script ended with $status: $(head -3 "$work/$kind.err")"; failures=1; }
    echo "  4 MB of $kind lines: peak $((peak / 1024)) MB"
    [ "${peak:-999999999}" -lt "$limit_kb" ] || { echo "FAIL: the $kind script took $((peak / 1024)) MB"; failures=1; }
done
[ "$failures" -eq 0 ] && echo "script_memory: each 4 MB script under 100 MB"
exit "$failures"
