#!/usr/bin/env bash
# Measures the desktop host under a virtual X server, each figure against its reference in the same run:
# CPU share and wake-ups while waiting (against a host that never waits), input latency in display
# refreshes, the tick's accuracy, drawing against a page copy, and the headless host's speed.
# Usage: bash bench/desktop.sh [BUILD_DIR] [SECONDS_PER_PHASE]   (a Release build with -DZANTOR_BENCHMARKS=ON)
set -u
BIN=$(cd "${1:-build-bench}" && pwd)
PHASE=${2:-10}
for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 1; }
done
for f in zantor2 zantor_bench zantor_tick_bench; do
    [ -x "$BIN/$f" ] || { echo "$BIN/$f is missing: build the benchmarks first (see bench/README.md)"; exit 1; }
done
work=$(mktemp -d)
xvfb=""
prog=""
cleanup() {
    [ -n "$prog" ] && kill "$prog" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "$*"
    exit 1
}

. "$(dirname "$0")/../tests/xvfb.sh"
start_xvfb 1280x1024x24
# SDL's dummy sound device runs an audio thread as a real one does, without a sound server.
export SDL_AUDIODRIVER=dummy
hz=$(getconf CLK_TCK)

# CPU seconds (user + system) the process has used, in clock ticks.
cpu_ticks() {
    local stat
    stat=$(cat "/proc/$1/stat") || return 1
    stat=${stat##*) }
    read -r -a f <<<"$stat"
    echo $((f[11] + f[12]))
}

# Context switches of every thread of the process: each is a wake-up or a preemption.
switches() {
    cat /proc/"$1"/task/*/status 2>/dev/null | awk '/^(non)?voluntary_ctxt_switches/ { n += $2 } END { print n + 0 }'
}

now_s() { date +%s.%N; }

# Prints "CPU_PERCENT WAKEUPS_PER_S" for the process over PHASE seconds.
measure() {
    local pid=$1 c0 c1 w0 w1 t0 t1
    c0=$(cpu_ticks "$pid"); w0=$(switches "$pid"); t0=$(now_s)
    sleep "$PHASE"
    c1=$(cpu_ticks "$pid"); w1=$(switches "$pid"); t1=$(now_s)
    awk -v c=$((c1 - c0)) -v w=$((w1 - w0)) -v t0="$t0" -v t1="$t1" -v hz="$hz" \
        'BEGIN { t = t1 - t0; printf "%.2f %.0f\n", 100 * c / hz / t, w / t }'
}

wiggle_pointer() {
    local end=$(($(date +%s) + PHASE + 1))
    while [ "$(date +%s)" -lt "$end" ]; do
        for x in 200 400 600 800 600 400; do xdotool mousemove --window "$1" "$x" 300 2>/dev/null; sleep 0.01; done
    done
}

start_window() {
    "$BIN/zantor2" "$@" >/dev/null 2>"$work/err" &
    prog=$!
    window=$(timeout 20 xdotool search --sync --name zantor2 | head -1)
    [ -n "$window" ] || { echo "no window appeared: $(cat "$work/err")"; exit 1; }
    xdotool windowfocus --sync "$window" 2>/dev/null
    xdotool mousemove --window "$window" 5 5
    sleep 1
}

stop_window() {
    kill "$prog" 2>/dev/null
    wait "$prog" 2>/dev/null
    prog=""
}

# One pass through the title, the menu (still, then with the pointer moving) and a page.
phases() {
    start_window "$@"
    title=$(measure "$prog")
    xdotool key space; sleep 1.5
    menu=$(measure "$prog")
    wiggle_pointer "$window" & wiggler=$!
    moving=$(measure "$prog")
    wait "$wiggler"
    xdotool key g; sleep 1.5
    page=$(measure "$prog")
    stop_window
    echo "$title|$menu|$moving|$page"
}

echo "measuring the waits, $PHASE s a phase ..."
ours=$(phases)
naive=$(phases --busy-poll)

echo "measuring input latency ..."
start_window --measure-latency "$work/latency.txt"
xdotool key space; sleep 1.5
keys=41  # the space that left the title, and these
for i in $(seq $((keys - 1))); do
    if [ $((i % 2)) -eq 1 ]; then xdotool key Down; else xdotool key Up; fi
    sleep 0.25
done
sleep 0.5
stop_window
latency=$(awk -v sent=$keys '
    $3 == "lost" { lost++; next }
    { n++; r = ($3 - $2) / $4; sum += r; if (r > worst) worst = r; if (r <= 1) within++ }
    END { printf "%d %d %.2f %.2f %d %d\n", sent, n, sum / (n ? n : 1), worst, within, sent - n }' "$work/latency.txt")
refresh=$(awk 'NR == 1 { printf "%.1f", 1e6 / $4 }' "$work/latency.txt")

echo "measuring the headless host ..."
printf 'wait 500\nkey Space\nwait 600000\n' >"$work/minutes.txt"
t0=$(now_s)
"$BIN/zantor2" --headless --script "$work/minutes.txt" >/dev/null 2>&1
t1=$(now_s)
headless=$(awk -v t0="$t0" -v t1="$t1" 'BEGIN { printf "%.0f", 600.5 / (t1 - t0) }')

echo "measuring drawing ..."
"$BIN/zantor_bench" --benchmark_filter='PageCopy|FullPlayScreenRedraw|LineAcross|RectangleOutline|SolidCardBar|FramedWindow|PatternedBackground|SaveAndRestore|SpriteWithMask|TextLine|MinuteOfPolling' \
    --benchmark_format=json 2>/dev/null >"$work/drawing.json"

echo "measuring the tick over 60 s ..."
"$BIN/zantor_tick_bench" 60 >"$work/tick.txt"

row() { # label ours naive
    IFS=' ' read -r oc ow <<<"$2"
    IFS=' ' read -r nc nw <<<"$3"
    awk -v l="$1" -v oc="$oc" -v ow="$ow" -v nc="$nc" -v nw="$nw" \
        'BEGIN { printf "| %s | %.2f %% | %s | %.1f %% | %s | %.4f |\n", l, oc, ow, nc, nw, oc / nc }'
}
IFS='|' read -r o1 o2 o3 o4 <<<"$ours"
IFS='|' read -r n1 n2 n3 n4 <<<"$naive"
echo
echo "Waiting in zantor2 under Xvfb ($PHASE s a phase; wake-ups are context switches of all threads a second):"
echo
echo "| where | CPU | wake-ups/s | naive CPU | naive wake-ups/s | ratio |"
echo "|---|---|---|---|---|---|"
row "title" "$o1" "$n1"
row "menu (its tune for the first seconds)" "$o2" "$n2"
row "menu, pointer moving" "$o3" "$n3"
row "a page" "$o4" "$n4"
echo
read -r sent got mean worst within lost <<<"$latency"
echo "Input latency, menu, $sent keys (display refresh ${refresh} Hz): $got presented, mean $mean refreshes, worst $worst, $within within one refresh, $lost lost"
echo
echo "Tick:"
sed 's/^/  /' "$work/tick.txt"
echo
echo "Headless: $headless s of program time a second (a 10-minute wait at the menu)"
echo
echo "Drawing (ns a call; ratio to a page copy):"
python3 - "$work/drawing.json" <<'PY'
import json, sys
runs = {b["name"]: b for b in json.load(open(sys.argv[1]))["benchmarks"]}
copy = runs["PageCopy"]["real_time"]
for name, b in runs.items():
    if name == "MinuteOfPolling":
        print("  headless host, polling with the tick: %.0f s of program time a second" % b["program_s_per_s"])
    else:
        print("  %-28s %10.0f ns  %7.1f x a page copy" % (name, b["real_time"], b["real_time"] / copy))
PY
