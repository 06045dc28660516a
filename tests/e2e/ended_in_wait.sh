#!/usr/bin/env bash
# A program that ends inside one of its waits gives back every block it held there: zantor1's
# script runs out while the tank drives over a life (the work buffer is held across the tank's
# waits). Built with the sanitizers, a block left behind is a leak report and status 1.
set -u
BIN=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# Uncover a card, press FINISHED without a 21: the life goes under the tank; the script ends
# at once, or after some of the tank's run.
for tail in "" "wait 500" "wait 2000"; do
    printf 'key Space\nkey p\nwait 100\nclick 76 34\nclick 569 41\n%s\n' "$tail" >"$work/script.txt"
    timeout 120 "$BIN/zantor1" --headless --script "$work/script.txt" >"$work/out" 2>"$work/err"
    status=$?
    if [ "$status" -ne 3 ] || grep -q "Sanitizer" "$work/err"; then
        echo "FAIL: ending ${tail:-at once} after FINISHED gave status $status, not 3 (the script ran out):"
        head -20 "$work/err"
        failures=$((failures + 1))
    fi
done
[ "$failures" -eq 0 ] && echo "ended_in_wait: all passed"
exit $((failures > 0))
