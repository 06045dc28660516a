#!/usr/bin/env bash
# The fuzz targets of tests/fuzz (clang's libFuzzer with AddressSanitizer and
# UndefinedBehaviorSanitizer): each replays its seed corpus, then runs for a short bounded time.
# Skipped where clang's fuzzer runtime is missing. HACKING.md says how to run them long.
set -u
BIN=$1
SRC=${2:-$(cd "$(dirname "$0")/../.." && pwd)}
seconds=${ZANTOR_FUZZ_SECONDS:-20}
out=$BIN/fuzz
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if ! command -v clang++ >/dev/null ||
    ! printf 'extern "C" int LLVMFuzzerTestOneInput(const char*, unsigned long) { return 0; }\n' |
    clang++ -fsanitize=fuzzer -x c++ - -o "$work/probe" 2>/dev/null; then
    echo "fuzz: skipped (clang++ with its libFuzzer runtime is not installed)"
    exit 0
fi
bash "$SRC/tools/fuzz.sh" build "$out" >"$work/build.log" 2>&1 || { tail -30 "$work/build.log"; echo "FAIL: the fuzz targets did not build"; exit 1; }
failures=0
for target in script settings; do
    # The seeds first, then new inputs into a corpus of the run's own (the tree's is only read).
    mkdir -p "$work/$target"
    if ! TMPDIR=$work "$out/${target}_fuzz" -runs=0 "$SRC/tests/fuzz/${target}_seeds" >"$work/$target.log" 2>&1; then
        tail -30 "$work/$target.log"
        echo "FAIL: $target_fuzz failed on its seeds"
        failures=1
        continue
    fi
    if ! TMPDIR=$work "$out/${target}_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="$work/" "$work/$target" "$SRC/tests/fuzz/${target}_seeds" >"$work/$target.log" 2>&1; then
        tail -40 "$work/$target.log"
        for crash in "$work"/crash-* "$work"/timeout-* "$work"/oom-*; do
            [ -e "$crash" ] && { echo "input:"; od -c "$crash" | head -20; }
        done
        echo "FAIL: ${target}_fuzz found a fault"
        failures=1
        continue
    fi
    echo "  ${target}_fuzz: $(grep -o 'Done [0-9]* runs in [0-9]* second(s)' "$work/$target.log" | tail -1)"
done
[ "$failures" -eq 0 ] && echo "fuzz: both targets ran ${seconds} s each without a fault"
exit "$failures"
