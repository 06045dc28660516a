#!/usr/bin/env bash
# The long random play: tools/random-play.sh BUILD_DIR [EVENTS [HOURS [JOBS]]]
#
# Plays each of the three programs from seed 1 on, one fresh program per seed, until EVENTS
# random keys and mouse actions (1000000) and HOURS of program time (10) have been played, the
# three side by side (JOBS at a time, 3). Build BUILD_DIR with -DZANTOR_SANITIZE=ON to have
# AddressSanitizer and UndefinedBehaviorSanitizer watch it. Each game's words are checked at every
# poll; every game played from the menu must give back its far memory, message boxes and saved
# backgrounds. A failing seed is named with the command that replays it alone. The logs stay in
# BUILD_DIR/random-play/; the status is 1 when any program failed or a sanitizer spoke.
set -uo pipefail
build="${1:?usage: tools/random-play.sh BUILD_DIR [EVENTS [HOURS [JOBS]]]}"
events="${2:-1000000}"
hours="${3:-10}"
jobs="${4:-3}"
logs="$build/random-play"
mkdir -p "$logs"

play() {
    local tests="$1"
    ZANTOR_RANDOM_PLAY_EVENTS="$events" ZANTOR_RANDOM_PLAY_HOURS="$hours" \
        "$build/$tests" --gtest_filter='LongRandomPlay.*' >"$logs/$tests.log" 2>&1
    echo "$tests: status $?"
}
export -f play
export build events hours logs

start=$(date +%s)
printf '%s\n' cards21_tests poker_tests keno_tests | xargs -P "$jobs" -I{} bash -c 'play {}' >"$logs/status.txt"
failed=0
for tests in cards21_tests poker_tests keno_tests; do
    log="$logs/$tests.log"
    grep -E '^zantor[123]: [0-9]+ runs' "$log" || echo "$tests: no summary (see $log)"
    grep -E 'FAILED|replay: ' "$log" | grep -v 'replay one seed' | head -20
    reports=$(grep -cE '^(==[0-9]+==ERROR|.*runtime error:|SUMMARY: (Address|Undefined|Leak))' "$log")
    echo "$tests: $reports sanitizer reports"
    grep -q "$tests: status 0" "$logs/status.txt" && [ "$reports" -eq 0 ] || failed=1
done
echo "wall time: $(($(date +%s) - start)) s; logs in $logs"
exit "$failed"
