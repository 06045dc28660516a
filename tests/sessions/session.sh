#!/usr/bin/env bash
# Plays one stored session on the headless host and compares it with its stored expectation, or
# (with --record) writes that expectation anew.
#
#   bash tests/sessions/session.sh BIN_DIR tests/sessions/zantor1/screens.txt [--record]
#
# A session is a runner script in the folder named after its program. Its line "# options: ..."
# gives the runner's options (at least --clock, since the games deal from the calendar time).
# Beside it:
#   NAME.expected   "status N", then one line per shot as the runner's --checkpoints writes it:
#                   "LINE MS CHECKSUM FILE POINTER", the checksum (FNV-1a) of the page's 640 x 350
#                   colour numbers, so the PNG encoder's bytes do not matter, and where the driver
#                   shows its arrow ("X,Y", or "-" while hidden), which the picture leaves out.
#   NAME.speaker    the speaker log itself ("MS HZ" at every change): small enough as plain text,
#                   and a mismatch can show the lines that differ.
#   pictures/CHECKSUM.png  each checkpoint's picture, stored once per program however many
#                   sessions show it, so a failure can put the expected picture beside the actual.
# The run happens in a folder of its own under $TMPDIR; it is kept, and named, when the session
# fails. Exit status: 0 when everything matched (or was recorded), 1 otherwise.
set -u
bin=$(cd "$1" && pwd)
script=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
mode=${3:-check}
dir=$(dirname "$script")
program=$(basename "$dir")
name=$(basename "$script" .txt)
expected=$dir/$name.expected
speaker=$dir/$name.speaker
pictures=$dir/pictures
label=$program/$name

options=$(sed -n 's/^# options: *//p' "$script" | head -1)
[ -n "$options" ] || { echo "FAIL $label: no '# options:' line in $script"; exit 1; }
[ -x "$bin/$program" ] || { echo "FAIL $label: no program $bin/$program"; exit 1; }

out=$(mktemp -d "${TMPDIR:-/tmp}/session-$program-$name.XXXXXX")
# shellcheck disable=SC2086 # the options line is split into words on purpose
(cd "$out" && "$bin/$program" --headless $options --script "$script" --checkpoints checkpoints.txt \
    --speaker-log speaker.log >stdout.txt 2>stderr.txt)
status=$?
touch "$out/speaker.log" "$out/checkpoints.txt"
{ echo "status $status"; cat "$out/checkpoints.txt" 2>/dev/null; } >"$out/actual.expected"

# Program time of the last checkpoint and the longest stretch without one, in ms.
spans() { awk 'NR > 1 { t = $2 + 0; if (t - last > gap) gap = t - last; last = t } END { printf "%d %d", last, gap }' "$1"; }

if [ "$mode" = --record ]; then
    dupes=$(awk 'NR > 1 { print $4 }' "$out/actual.expected" | sort | uniq -d | head -3)
    [ -z "$dupes" ] || { echo "FAIL $label: shot files named twice: $dupes (each shot needs its own)"; exit 1; }
    [ "$status" = 0 ] || echo "note $label: the run ends with status $status; stderr: $(head -c 300 "$out/stderr.txt")"
    read -r end gap <<<"$(spans "$out/actual.expected")"
    [ "$end" -ge 600000 ] || echo "note $label: the last checkpoint comes at $((end / 1000)) s, before ten minutes"
    [ "$gap" -le 60000 ] || echo "note $label: $((gap / 1000)) s pass without a checkpoint (one a minute at least)"
    mkdir -p "$pictures"
    while read -r _ _ sum file _; do
        [ -f "$pictures/$sum.png" ] || cp "$out/$file" "$pictures/$sum.png"
    done < <(tail -n +2 "$out/actual.expected")
    cp "$out/actual.expected" "$expected"
    cp "$out/speaker.log" "$speaker"
    echo "recorded $label: $(($(wc -l <"$expected") - 1)) checkpoints, $(wc -l <"$speaker") speaker changes, status $status"
    rm -rf "$out"
    exit 0
fi

[ -f "$expected" ] && [ -f "$speaker" ] || {
    echo "FAIL $label: no stored expectation; record it with: bash tools/rerecord-sessions.sh BUILD_DIR $label"
    exit 1
}

failed=0
say() {
    [ "$failed" = 1 ] || echo "FAIL $label (the run is kept in $out)"
    failed=1
    echo "  $*"
}

want_status=$(head -1 "$expected" | cut -d' ' -f2)
[ "$status" = "$want_status" ] || say "exit status $status, expected $want_status; stderr: $(head -c 300 "$out/stderr.txt")"

# The first checkpoint that differs, with what was shown there and just before it.
first_difference() {
    paste -d'|' <(tail -n +2 "$expected") <(tail -n +2 "$out/actual.expected") |
        awk -F'|' '$1 != $2 { print NR "|" $1 "|" $2; exit }'
}
diff_at=$(first_difference)
if [ -n "$diff_at" ]; then
    IFS='|' read -r index want got <<<"$diff_at"
    read -r want_line want_ms want_sum want_file want_pointer <<<"$want"
    read -r got_line got_ms got_sum got_file got_pointer <<<"$got"
    if [ -z "$got" ]; then
        say "the run ended before checkpoint $index: script line $want_line at $want_ms ms ($want_file)"
    elif [ -z "$want" ]; then
        say "the run has more checkpoints than stored, from script line $got_line at $got_ms ms: re-record"
    elif [ "$want_line $want_ms $want_file" != "$got_line $got_ms $got_file" ]; then
        say "checkpoint $index is script line $got_line at $got_ms ms ($got_file), stored: line $want_line" \
            "at $want_ms ms ($want_file): the script changed since it was recorded; re-record"
    elif [ "$want_sum" = "$got_sum" ]; then
        say "the first checkpoint that differs: script line $got_line at program time $got_ms ms (shot $got_file)"
        say "the same picture, but the pointer is $got_pointer, expected $want_pointer (X,Y: shown there; -: hidden)"
    else
        say "the first checkpoint that differs: script line $got_line at program time $got_ms ms (shot $got_file)"
        [ "$want_pointer" = "$got_pointer" ] || say "the pointer is $got_pointer, expected $want_pointer"
        say "page checksum $got_sum, expected $want_sum"
        say "actual picture:   $out/$got_file"
        if [ -f "$pictures/$want_sum.png" ]; then
            cp "$pictures/$want_sum.png" "$out/${got_file%.png}.expected.png"
            say "expected picture: $out/${got_file%.png}.expected.png"
            if command -v compare >/dev/null 2>&1; then
                compare "$out/${got_file%.png}.expected.png" "$out/$got_file" "$out/${got_file%.png}.diff.png" \
                    >/dev/null 2>&1
                say "their difference in red: $out/${got_file%.png}.diff.png"
            fi
        fi
        if [ "$index" -gt 1 ]; then
            read -r prev_line prev_ms _ prev_file _ <<<"$(sed -n "$((index))p" "$out/actual.expected")"
            say "the checkpoint before it matched: script line $prev_line at $prev_ms ms ($out/$prev_file)"
        fi
    fi
fi

if ! cmp -s "$speaker" "$out/speaker.log"; then
    at=$(paste -d'|' "$speaker" "$out/speaker.log" | awk -F'|' '$1 != $2 { print NR; exit }')
    at=${at:-1}
    from=$((at > 1 ? at - 1 : 1))
    say "the speaker log differs first at its line $at (\"MS HZ\", expected | actual, from line $from):"
    paste -d'|' "$speaker" "$out/speaker.log" | sed -n "$from,$((from + 6))p" | sed 's/^/      /'
    diff "$speaker" "$out/speaker.log" >"$out/speaker.diff"
    say "all of it: diff $speaker $out/speaker.log (also in $out/speaker.diff)"
fi

if [ "$failed" = 1 ]; then
    echo "  after an intended change: bash tools/rerecord-sessions.sh BUILD_DIR $label"
    exit 1
fi
read -r end _ <<<"$(spans "$expected")"
echo "ok $label: $(($(wc -l <"$expected") - 1)) checkpoints over $((end / 1000)) s, $(wc -l <"$speaker") speaker changes, status $status"
rm -rf "$out"
