#!/bin/bash
# A window closed by the window manager (Alt+F4) as soon as it shows ends the program at once,
# while the sound device it has just opened on a sound server is still waiting for the server's
# first request (up to two seconds after it opened).
set -u
BIN=$1
. "$(dirname "$0")/../xvfb.sh"
if ! command -v pulseaudio >/dev/null || ! command -v pactl >/dev/null; then
    echo "skipped: pulseaudio and pactl are not installed"
    exit 0
fi
window_test xdotool xprop jwm
export HOME=$work XDG_CONFIG_HOME=$work/config XDG_STATE_HOME=$work/state XDG_RUNTIME_DIR=$work/run
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
mkdir -p "$work/run"

# A sound server of the test's own, with one sink that plays to nothing.
pulse=""
cleanup_sound() {
    [ -n "$pulse" ] && kill "$pulse" 2>/dev/null
    window_test_cleanup
}
trap cleanup_sound EXIT
pulseaudio -n --daemonize=no --exit-idle-time=-1 --disable-shm=yes \
    -L "module-native-protocol-unix socket=$work/pulse auth-anonymous=1" >"$work/pulse.log" 2>&1 &
pulse=$!
export PULSE_SERVER=unix:$work/pulse SDL_AUDIODRIVER=pulseaudio
wait_until 30 pactl info >/dev/null 2>&1 || fail "the sound server did not start: $(cat "$work/pulse.log")"
start_xvfb 1024x768x24
# jwm with the one key a player closes a window with.
printf '<?xml version="1.0"?>\n<JWM>\n<Key mask="A" key="F4">close</Key>\n</JWM>\n' >"$work/close.jwmrc"
jwm -f "$work/close.jwmrc" >"$work/jwm.log" 2>&1 &
wm=$!
wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
wait_until 60 wm_ready || fail "the window manager did not start: $(cat "$work/jwm.log")"

# The old close waited for that request, 1.4 to 1.6 s from the key here, however idle the
# machine; a prompt one takes a few milliseconds, and a machine busy beyond its cores stretches
# the end of a process to most of a second now and then. So the quickest of three closes counts:
# the old wait is a floor no try gets under, the load a delay some try escapes.
bound_ms=1000
tries=3
now_ms() { echo $(($(date +%s%N) / 1000000)); }
# close_early PROGRAM TRY: starts it, closes its window the moment it is there, waits for the
# end; sets took_ms.
close_early() {
    local sent ended status
    # A sink of its own, loaded now: the server first asks a new sink's stream for sound when
    # the sink's first long sleep (about two seconds from its start) ends.
    pactl load-module module-null-sink sink_name="$1$2" rate=48000 >/dev/null || fail "$1: no sink"
    PULSE_SINK=$1$2 "$BIN/$1" --window 800x600 >"$work/out" 2>"$work/err" &
    prog=$!
    window=$(timeout 30 xdotool search --sync --name zantor | head -1)
    [ -n "$window" ] || fail "$1: no window named zantor appeared"
    focus_window || fail "$1: the window never had the keyboard"
    xdotool key alt+F4
    sent=$(now_ms)
    # Until the end with a deadline: polled, never slept through.
    wait_until 30 program_ended || fail "$1: still running 30 s after Alt+F4"
    ended=$(now_ms)
    wait "$prog"
    status=$?
    prog=""
    [ "$status" -eq 0 ] || fail "$1: status $status, expected 0 (after $((ended - sent)) ms)"
    took_ms=$((ended - sent))
}
for program in zantor1 zantor3; do
    quickest=""
    for try in $(seq "$tries"); do
        close_early "$program" "$try"
        [ -z "$quickest" ] || [ "$took_ms" -lt "$quickest" ] && quickest=$took_ms
        [ "$quickest" -le "$bound_ms" ] && break
    done
    [ "$quickest" -le "$bound_ms" ] ||
        fail "$program: the quickest of $tries closes ended $quickest ms after Alt+F4, more than $bound_ms ms"
    echo "$program ended $quickest ms after Alt+F4"
done
echo "ok: a window closed as it shows ends its program at once, status 0"
