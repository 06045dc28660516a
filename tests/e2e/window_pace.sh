#!/bin/bash
# The real window against the wall clock, by ear: zantor1's grenade countdown, played through a
# sound server and recorded from it, beeps at the program's own pace with the pointer still and
# with the pointer moving 60 times a second over the window.
set -u
BIN=$(cd "$1" && pwd)
SRC=$(cd "${2:-$(dirname "$0")/../..}" && pwd)
. "$(dirname "$0")/../xvfb.sh"
if ! command -v pulseaudio >/dev/null || ! command -v parec >/dev/null; then
    echo "skipped: pulseaudio and parec are not installed"
    exit 0
fi
window_test xdotool python3
export HOME=$work XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/run
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
mkdir -p "$work/run"

# A sound server of the test's own with one sink that plays to nothing at the wall clock's pace;
# what reaches it is recorded from its monitor.
pulse=""
rec=""
cleanup_sound() {
    [ -n "$rec" ] && kill "$rec" 2>/dev/null
    [ -n "$pulse" ] && kill "$pulse" 2>/dev/null
    window_test_cleanup
}
trap cleanup_sound EXIT
pulseaudio -n --daemonize=no --exit-idle-time=-1 --disable-shm=yes \
    -L "module-null-sink sink_name=ear rate=48000" \
    -L "module-native-protocol-unix socket=$work/pulse auth-anonymous=1" >"$work/pulse.log" 2>&1 &
pulse=$!
export PULSE_SERVER=unix:$work/pulse SDL_AUDIODRIVER=pulseaudio
wait_until 30 pactl info >/dev/null 2>&1 || fail "the sound server did not start: $(cat "$work/pulse.log")"
start_xvfb 1280x1024x24
start_wm || fail "the window manager did not start"

# The first screen of this clock has a grenade under the top right card: its jingle, then the
# countdown's beeps, one a second, then the explosion. The script ends there, and the player has
# the window.
printf 'wait 500\nkey Space\nwait 3300\nkey p\nwait 1500\nclick 272 34\n' >"$work/script.txt"

beeps() { [ "$(grep -c ' 1100$' "$1")" -ge "$2" ]; }
# The explosion's low tone has begun and ended: the last beep has been played by then.
exploded() { grep -q ' 100$' "$1" && grep -q ' 20$' "$1"; }

# countdown NAME MOVING: plays the script in a window with the ear recording and waits for the
# countdown to run out; MOVING 1 keeps the player's pointer moving over the window meanwhile.
countdown() {
    local mover=""
    parec -d ear.monitor --latency-msec=20 --format=s16le --rate=48000 --channels=1 --raw >"$work/$1.raw" 2>"$work/parec.log" &
    rec=$!
    "$BIN/zantor1" --window 1280x960 --clock 1766302952 --no-continue --script "$work/script.txt" \
        --speaker-log "$work/$1.speaker" >"$work/out" 2>"$work/err" &
    prog=$!
    window=$(timeout 30 xdotool search --sync --name ZANTOR | head -1)
    [ -n "$window" ] || fail "no window"
    wait_until 60 beeps "$work/$1.speaker" 2 || fail "$1: no countdown began"
    if [ "$2" = 1 ]; then
        (while kill -0 "$prog" 2>/dev/null; do
            xdotool mousemove --window "$window" 300 300 mousemove --window "$window" 340 320 2>/dev/null
            sleep 0.033  # the hand's pace: two moves each 33 ms, 60 a second
        done) &
        mover=$!
    fi
    wait_until 60 exploded "$work/$1.speaker" || fail "$1: the countdown did not run out"
    [ -n "$mover" ] && kill "$mover" 2>/dev/null
    kill "$rec" 2>/dev/null
    wait "$rec" 2>/dev/null
    rec=""
    # Asked to end (as Ctrl+C or a desktop's logout does), the program ends at once.
    kill -TERM "$prog"
    expect_exit_0 "zantor1 still runs a minute after SIGTERM"
}

countdown still 0
countdown moving 1
[ -n "${KEEP:-}" ] && cp -r "$work" "$KEEP"
python3 "$SRC/tests/e2e/pace_by_ear.py" 1100 "$work/still.speaker" "$work/still.raw" \
    "$work/moving.speaker" "$work/moving.raw" || fail "the countdown did not keep its pace"
