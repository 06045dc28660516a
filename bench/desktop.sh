#!/usr/bin/env bash
# Measures the desktop host under a virtual X server, each figure against its reference in the same run:
# CPU share and wake-ups while waiting (against a host that never waits), input latency in display
# refreshes, the tick's accuracy, drawing against a page copy, and the headless host's speed.
# Usage: bash bench/desktop.sh [BUILD_DIR] [SECONDS_PER_PHASE] [all|latency|screens] [x11|software|wayland]
# (a Release build with -DZANTOR_BENCHMARKS=ON; "latency" measures input latency alone, in about two
# minutes, "screens" every game's animated screens alone; the last argument is what presents:
# X's own surface (the default), SDL's software renderer (SDL_RENDER_DRIVER=software, what a
# remote X session gets), or Weston, a Wayland compositor, on its X backend inside the server)
set -u
BIN=$(cd "${1:-build-bench}" && pwd)
PHASE=${2:-10}
ONLY=${3:-all}
BACKEND=${4:-x11}
case "$ONLY" in all | latency | screens) ;; *) echo "the third argument is all, latency or screens"; exit 1 ;; esac
case "$BACKEND" in x11 | software | wayland) ;; *) echo "the fourth argument is x11, software or wayland"; exit 1 ;; esac
[ "$ONLY" = all ] && ONLY=""
for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 1; }
done
needed="zantor1 zantor2 zantor3"
[ -n "$ONLY" ] || needed="$needed zantor_bench zantor_tick_bench"
for f in $needed; do
    [ -x "$BIN/$f" ] || { echo "$BIN/$f is missing: build the benchmarks first (see bench/README.md)"; exit 1; }
done
work=$(mktemp -d)
xvfb=""
prog=""
compositor=""
cleanup() {
    [ -n "$prog" ] && kill "$prog" 2>/dev/null
    [ -n "$compositor" ] && kill "$compositor" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "$*"
    exit 1
}

. "$(dirname "$0")/../tests/xvfb.sh"
start_xvfb 1920x1080x24
# The programs' windows: X's own, or a Wayland compositor's inside an X window of the screen's size.
find_window() { timeout 20 xdotool search --sync --class "$1" | head -1; }
case "$BACKEND" in
software) export SDL_RENDER_DRIVER=software ;;
wayland)
    command -v weston >/dev/null || fail "weston is not installed"
    export XDG_RUNTIME_DIR=$work/runtime
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    weston --backend=x11-backend.so --width=1920 --height=1080 --socket=bench --idle-time=0 >"$work/weston.log" 2>&1 &
    compositor=$!
    wait_until 20 test -S "$XDG_RUNTIME_DIR/bench" || fail "weston did not start: $(cat "$work/weston.log")"
    export WAYLAND_DISPLAY=bench SDL_VIDEODRIVER=wayland
    # Keys and the pointer reach the program through the compositor's window.
    find_window() {
        sleep 2
        timeout 20 xdotool search --sync --class "Weston Compositor" | head -1
    }
    ;;
esac
# SDL's dummy sound device runs an audio thread as a real one does, without a sound server.
export SDL_AUDIODRIVER=dummy
export XDG_CONFIG_HOME=$work/config  # the window's settings file
export XDG_STATE_HOME=$work/state    # a game kept for the next run
hz=$(getconf CLK_TCK)

# CPU seconds (user + system) the process has used, in clock ticks.
cpu_ticks() {
    local stat
    stat=$(cat "/proc/$1/stat") || return 1
    stat=${stat##*) }
    read -r -a f <<<"$stat"
    echo $((f[11] + f[12]))
}

# "TID SWITCHES" for every thread of the process: each switch is a wake-up or a preemption.
switches() {
    local t
    for t in /proc/"$1"/task/*; do
        awk -v tid="${t##*/}" '/^(non)?voluntary_ctxt_switches/ { n += $2 } END { print tid, n + 0 }' "$t/status" 2>/dev/null
    done
}

now_s() { date +%s.%N; }

# Prints "CPU_PERCENT WAKEUPS_PER_S" for the process over PHASE seconds. Wake-ups are counted per
# thread, for the threads alive at the end: a thread that ended takes its count with it, and
# one that began counts from nothing.
measure() {
    local pid=$1 c0 c1 t0 t1
    c0=$(cpu_ticks "$pid"); switches "$pid" >"$work/w0"; t0=$(now_s)
    sleep "$PHASE"
    c1=$(cpu_ticks "$pid"); switches "$pid" >"$work/w1"; t1=$(now_s)
    awk -v c=$((c1 - c0)) -v t0="$t0" -v t1="$t1" -v hz="$hz" '
        FNR == NR { before[$1] = $2; next }
        { w += $2 - before[$1] }
        END { t = t1 - t0; printf "%.2f %.0f\n", 100 * c / hz / t, w / t }' "$work/w0" "$work/w1"
}

wiggle_pointer() {
    local end=$(($(date +%s) + PHASE + 1))
    while [ "$(date +%s)" -lt "$end" ]; do
        for x in 200 400 600 800 600 400; do xdotool mousemove --window "$1" "$x" 300 2>/dev/null; sleep 0.01; done
    done
}

# start_window PROGRAM [OPTIONS]
start_window() {
    local name=$1
    shift
    "$BIN/$name" "$@" >/dev/null 2>"$work/err" &
    prog=$!
    window=$(find_window "$name")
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

# One pass of zantor2 through the title, the menu (still, then with the pointer moving) and a page.
phases() {
    start_window zantor2 --window 1280x960 "$@"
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

# game PROGRAM SIZE: its title, then its play screen with the pointer still and moving.
game() {
    start_window "$1" --window "$2"
    title=$(measure "$prog")
    xdotool key space; sleep 1.5
    xdotool key p; sleep 2.5
    play=$(measure "$prog")
    wiggle_pointer "$window" & wiggler=$!
    moving=$(measure "$prog")
    wait "$wiggler"
    stop_window
    echo "$title|$play|$moving"
}

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
echo "presenting through: $BACKEND"
if [ "$ONLY" != latency ]; then
    if [ -z "$ONLY" ]; then
        echo "measuring the waits, $PHASE s a phase ..."
        ours=$(phases)
        naive=$(phases --busy-poll)
    fi
    games=""
    sizes="1280x960 1920x1080"
    [ "$BACKEND" = wayland ] && sizes=1280x960  # inside the compositor's 1920 x 1080 output
    for size in $sizes; do
        for p in zantor1 zantor2 zantor3; do
            echo "  $p at $size ..."
            games="$games$p $size|$(game "$p" "$size")
"
        done
    done
fi

screens_report() {
    echo
    echo "Every game's animated screens (presenting through $BACKEND; target: 3 % of a core at 1280 x 960, 5 % at 1920 x 1080):"
    echo
    echo "| where | CPU | wake-ups/s | target | ratio |"
    echo "|---|---|---|---|---|"
    while IFS='|' read -r label t p m; do
        [ -n "$label" ] || continue
        target=3
        [[ "$label" == *1920x1080 ]] && target=5
        target_row "$label title" "$t" $target
        target_row "$label play screen" "$p" $target
        target_row "$label play screen, pointer moving" "$m" $target
    done <<<"$games"
}
target_row() { # label measured target_percent
    IFS=' ' read -r c w <<<"$2"
    awk -v l="$1" -v c="$c" -v w="$w" -v t="$3" 'BEGIN { printf "| %s | %.2f %% | %s | %s %% | %.2f |\n", l, c, w, t, c / t }'
}
if [ "$ONLY" = screens ]; then
    screens_report
    echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
    exit 0
fi

echo "measuring input latency ..."
start_window zantor2 --window 1280x960 --measure-latency "$work/latency.txt"
xdotool key space; sleep 6
keys=41  # the space that left the title, and these
for i in $(seq $((keys - 1))); do
    if [ $((i % 2)) -eq 1 ]; then xdotool key Down; else xdotool key Up; fi
    sleep 0.25
done
# Clicks: on the menu's Game Instructions line (PC pixel 100, 98), which opens the page on the
# press, then anywhere, which closes it on the release. First as a hand clicks, the button held
# 80 ms; then as instant taps, press and release within a millisecond.
clicks=20
click_at() { # X Y HOW
    xdotool mousemove --window "$window" "$1" "$2"
    if [ "$3" = hand ]; then
        xdotool mousedown 1; sleep 0.08; xdotool mouseup 1
    else
        xdotool click 1
    fi
    sleep 0.6
}
for how in hand tap; do
    for i in $(seq $((clicks / 2))); do
        click_at 200 269 "$how"
        click_at 640 800 "$how"
    done
done
sleep 0.5
stop_window
# The Space that leaves the title is answered by the program's own drawing of the menu, and the
# menu's tune (its first seconds) holds the program in its notes' waits: neither is the window's.
key_latency=$(awk -v sent=$((keys - 1)) '
    $1 != "key" { next }
    !first { first = 1; next }
    $3 == "lost" { lost++; next }
    { n++; r = ($3 - $2) / $4; sum += r; if (r > worst) worst = r; if (r <= 1) within++ }
    END { printf "%d %d %.2f %.2f %d %d\n", sent, n, sum / (n ? n : 1), worst, within, lost }' "$work/latency.txt")
# Each click is a press and a release, in the order they entered the machine; the one a page
# was drawn after is the one that acted. The first clicks are the hand's, then the taps.
# click_latency FIRST COUNT FROM: FROM "act" measures from the change that acted, "press" from
# the press; prints "SENT ANSWERED MEAN WORST WITHIN_ONE LOST ON_PRESS SHORTEST_MS LONGEST_MS", the
# last two how long the machine saw the button held.
click_latency() {
    grep -E '^(press|release) ' "$work/latency.txt" | sort -k2,2n | awk -v first="$1" -v count="$2" -v from="$3" '
        { kind[NR] = $1; in_us[NR] = $2; shown[NR] = $3; refresh[NR] = $4 }
        END {
            if (NR != 2 * 2 * count) bad = 1
            for (c = first; c < first + count; c++) {
                p = 2 * c + 1; r = p + 1
                if (kind[p] != "press" || kind[r] != "release") bad = 1
                held = (in_us[r] - in_us[p]) / 1000
                if (c == first || held < shortest) shortest = held
                if (held > longest) longest = held
                if (shown[p] ~ /^[0-9]+$/) { act = p; on_press++ }
                else if (shown[r] ~ /^[0-9]+$/) act = r
                else { lost++; continue }
                start = from == "press" ? in_us[p] : in_us[act]
                x = (shown[act] - start) / refresh[act]
                n++; sum += x; if (x > worst) worst = x; if (x <= 1) within++
            }
            if (bad) { print "the log does not hold a press and a release for each click"; exit }
            printf "%d %d %.2f %.2f %d %d %d %.0f %.0f\n", count, n, sum / (n ? n : 1), worst, within, lost, on_press, shortest, longest
        }'
}
hand_latency=$(click_latency 0 $clicks act)
tap_latency=$(click_latency $clicks $clicks press)
tap_release_latency=$(click_latency $clicks $clicks act)
refresh=$(awk 'NF == 4 { printf "%.1f", 1e6 / $4; exit }' "$work/latency.txt")

latency_report() {
    local sent got mean worst within lost on_press shortest longest
    read -r sent got mean worst within lost <<<"$key_latency"
    echo "Input latency (display refresh ${refresh} Hz), in refreshes:"
    echo "  $sent keys at the menu: $got presented, mean $mean, worst $worst, $within within one refresh, $lost lost"
    read -r sent got mean worst within lost on_press shortest longest <<<"$hand_latency"
    echo "  $sent clicks by hand (held 80 ms; the machine saw $shortest to $longest ms) at the menu, from the change that acted ($on_press on the press, the others on the release): $got presented, mean $mean, worst $worst, $within within one refresh, $lost lost"
    read -r sent got mean worst within lost on_press shortest longest <<<"$tap_latency"
    echo "  $sent instant taps (xdotool click; the machine saw $shortest to $longest ms) at the menu, from the press: $got presented, mean $mean, worst $worst, $within within one refresh, $lost lost"
    read -r sent got mean worst within lost on_press shortest longest <<<"$tap_release_latency"
    echo "    the same from the change that acted ($on_press on the press; a tap's release is held until the program has seen the press 30 ms): mean $mean, worst $worst, $within within one refresh"
}
if [ -n "$ONLY" ]; then
    echo
    latency_report
    echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
    exit 0
fi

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
echo "Waiting in zantor2 under Xvfb, a 1280 x 960 window ($PHASE s a phase; wake-ups are context switches of all threads a second):"
echo
echo "| where | CPU | wake-ups/s | naive CPU | naive wake-ups/s | ratio |"
echo "|---|---|---|---|---|---|"
row "title" "$o1" "$n1"
row "menu (its tune for the first seconds)" "$o2" "$n2"
row "menu, pointer moving" "$o3" "$n3"
row "a page" "$o4" "$n4"
screens_report
echo
latency_report
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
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
