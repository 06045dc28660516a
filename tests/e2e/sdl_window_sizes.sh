#!/bin/bash
# The windowed program under a virtual X server with a window manager: resized and switched to
# full screen while it runs, its picture stays 4:3; a quick click on a menu item is taken.
set -u
BIN=$1
. "$(dirname "$0")/../xvfb.sh"
window_test xdotool xwininfo import convert jwm
start_xvfb 1280x1024x24
export XDG_CONFIG_HOME=$work/config  # the window's settings file
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
# Full screen is the window manager's to grant.
start_wm || fail "the window manager did not start"

timeout 120 "$BIN/zantor2" >"$work/out" 2>"$work/err" &
prog=$!
window=$(timeout 20 xdotool search --sync --name zantor | head -1)
[ -n "$window" ] || fail "no window named zantor appeared"

running() { kill -0 "$prog" 2>/dev/null || fail "the program ended during: $*"; }

# The window's size in pixels: "W H".
window_size() {
    xwininfo -id "$window" | awk '/^  Width:/ {w=$2} /^  Height:/ {h=$2} END {print w, h}'
}

# wait_size is|not W H: the window's size "W H" once it is (or is no longer) W x H, within 30 s.
wait_size() {
    wait_until 30 size_is "$@"
    window_size
}

size_is() {
    if [ "$1" = is ]; then [ "$(window_size)" = "$2 $3" ]; else [ "$(window_size)" != "$2 $3" ]; fi
}

# The lit part of the window (or of the whole screen) is 4:3 and centred; waits for the
# present that follows a change of size.
expect_picture_4_3() {
    geometry=""
    if wait_until 30 picture_is_4_3 "${2:-$window}"; then
        echo "  $1: picture $geometry"
    else
        fail "$1: the picture is $geometry, not 4:3 filling the window"
    fi
}

# picture_is_4_3 TARGET: whether TARGET's lit part is so; its geometry, in words, in $geometry.
picture_is_4_3() {
    local w h x y W H
    timeout 5 import -window "$1" "$work/shot.png" 2>/dev/null || return 1
    read -r W H < <(convert "$work/shot.png" -format '%w %h' info:)
    read -r w h x y < <(convert "$work/shot.png" -trim -format '%w %h %X %Y' info: | tr -d '+')
    geometry="$w x $h at $x,$y in $W x $H"
    # The dotted background leaves the last row and column of PC pixels dark: allow for them.
    [ $((3 * w - 4 * h)) -le $((w / 40)) ] && [ $((4 * h - 3 * w)) -le $((w / 40)) ] &&
        [ $((W - w - 2 * x)) -le $((W / 80 + 2)) ] && [ $((H - h - 2 * y)) -le $((H / 80 + 2)) ] &&
        { [ $((W - w)) -le $((W / 80 + 2)) ] || [ $((H - h)) -le $((H / 80 + 2)) ]; }
}

wait_for_lit || fail "the screen stayed black"

xdotool windowfocus --sync "$window" 2>/dev/null
xdotool key space
wait_for_menu || fail "no menu on the screen 30 s after Space"
running "the title"
expect_picture_4_3 "as opened"

for size in "900 500" "600 900" "1100 700"; do
    xdotool windowsize --sync "$window" $size 2>/dev/null || xdotool windowsize "$window" $size
    running "a resize to $size"
    expect_picture_4_3 "resized to $size"
done

xdotool windowfocus --sync "$window" 2>/dev/null
xdotool key F11
read -r fw fh < <(wait_size is 1280 1024)
running "the switch to full screen"
[ "$fw $fh" = "1280 1024" ] || fail "full screen gave a window of $fw x $fh"
expect_picture_4_3 "full screen" root
xdotool key F11
read -r bw bh < <(wait_size not 1280 1024)
running "the switch back"
[ "$bw $bh" != "1280 1024" ] || fail "the window stayed full screen"
expect_picture_4_3 "back in a window"

# The menu's Exit line is at PC pixel (100, 126). One quick click: press and release together.
read -r W H < <(window_size)
if [ $((W * 3)) -gt $((H * 4)) ]; then pw=$((H * 4 / 3)); ph=$H; else pw=$W; ph=$((W * 3 / 4)); fi
cx=$(((W - pw) / 2 + (2 * 100 + 1) * pw / 1280))
cy=$(((H - ph) / 2 + (2 * 126 + 1) * ph / 700))
# X delivers the move before the press, so the click lands where the pointer went.
xdotool mousemove --sync --window "$window" "$cx" "$cy"
xdotool click 1
expect_exit_0 "the click on Exit was not taken: the program still runs 30 s after it"
echo "ok: resized and switched to full screen with a 4:3 picture, a quick click taken, status 0"
