#!/usr/bin/env bash
# zantor2 on the headless runner: a shot, keys that lead to the exit, and the exit tune in the speaker log.
set -u
BIN=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*"
    exit 1
}

# Any key ends the start-up wait (or the title screen); after the title tune, "e" leaves the menu.
# The script's time up to the last wait, in ms.
lead_in=10500
script() {
    printf 'wait 500\nshot %s\nkey Space\nwait 10000\nkey e\nwait %s\n' "$work/shot.png" "$1"
}

script 20000 >"$work/script.txt"
"$BIN/zantor2" --headless --script "$work/script.txt" --speaker-log "$work/speaker.log"
status=$?
[ "$status" -eq 0 ] || fail "zantor2 ended with status $status"
[ -f "$work/shot.png" ] || fail "no shot written"
size=$(identify -format '%wx%h' "$work/shot.png") || fail "the shot is not an image"
[ "$size" = "640x350" ] || fail "the shot is $size"

# Tune 4 starts 698, 880, 784; find its first note and check the log's last line is its silence.
read -r start_ms last_ms last_hz checked < <(awk '
    { ms[NR] = $1; hz[NR] = $2 }
    END {
        for (i = 1; i + 2 <= NR; i++)
            if (hz[i] == 698 && hz[i + 1] == 880 && hz[i + 2] == 784) { first = i; break }
        if (!first) { print "none"; exit }
        print ms[first], ms[NR], hz[NR], NR - first
    }' "$work/speaker.log")
[ "$start_ms" != "none" ] || fail "tune 4 is not in the speaker log"
[ "$last_hz" = "0" ] || fail "the log does not end in silence: $last_hz"

# A tick lasts 65536 / 1193182 s. The tune's first tick takes its (0, 0) pair while the speaker is
# already silent, so the first note sounds on tick 2, the closing rest silences it on tick 178, and
# tune_busy drops on tick 179, which lets the program end.
ticks=$(awk -v s="$start_ms" -v e="$last_ms" 'BEGIN {
    tick = 65536000 / 1193182
    k = int(s / tick + 0.5)
    n = int((e - s) / tick + 0.5)
    off_start = s - k * tick; if (off_start < 0) off_start = -off_start
    off_end = e - (k + n) * tick; if (off_end < 0) off_end = -off_end
    if (off_start > 0.1 || off_end > 0.1) { print "off"; exit }
    print k, n
}')
[ "$ticks" != "off" ] || fail "tune 4 ($start_ms .. $last_ms ms) is off the tick boundaries"
read -r first_tick length <<<"$ticks"
[ "$length" -eq 176 ] || fail "tune 4 sounds for $length ticks from its first note, not 176"

# The program ends on the tick tune_busy drops: a script that runs out just before it ends the run
# with status 3, one that runs a few ms past it lets the program end by itself.
drop_ms=$(awk -v k="$first_tick" 'BEGIN { printf "%d", (k + 177) * 65536000 / 1193182 }')
script $((drop_ms - lead_in - 1)) >"$work/before.txt"
"$BIN/zantor2" --headless --script "$work/before.txt" >/dev/null
status=$?
[ "$status" -eq 3 ] || fail "a script ending 1 ms before tune_busy drops gave status $status, not 3"
script $((drop_ms - lead_in + 5)) >"$work/after.txt"
"$BIN/zantor2" --headless --script "$work/after.txt" >/dev/null
status=$?
[ "$status" -eq 0 ] || fail "a script ending 5 ms after tune_busy drops gave status $status, not 0"

echo "headless_run: tune 4 from $start_ms to $last_ms ms ($length ticks), program ends on tick $((first_tick + 177)); passed"
