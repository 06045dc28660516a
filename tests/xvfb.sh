# A virtual X server for the tests and benchmarks that need a real window; sourced, not run.

# start_xvfb WxHxDEPTH: starts the server, points DISPLAY at it and keeps its process in $xvfb.
# Needs $work (a scratch folder) and a fail function. The server picks a free display itself and
# tells its number, so parallel runs cannot collide.
start_xvfb() {
    Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    xvfb=$!
    for _ in $(seq 100); do
        [ -s "$work/display" ] && break
        sleep 0.1
    done
    [ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
    export DISPLAY=":$(tr -d '\n' <"$work/display")"
    unset SDL_VIDEODRIVER WAYLAND_DISPLAY
}
