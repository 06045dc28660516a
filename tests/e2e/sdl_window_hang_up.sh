#!/bin/bash
# A window whose terminal is closed (SIGHUP) ends as on Ctrl+C and keeps its settings; a
# settings file that is a link into a dotfiles folder is updated where the link leads, and the
# link stays.
set -u
BIN=$1
. "$(dirname "$0")/../xvfb.sh"
window_test xdotool import convert
start_xvfb 1024x768x24
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
export SDL_AUDIODRIVER=dummy
export XDG_CONFIG_HOME=$work/config  # the window's settings file
mkdir -p "$work/config/zantor" "$work/dotfiles"
printf 'volume = 40\n' >"$work/dotfiles/zantor.conf"
ln -s ../../dotfiles/zantor.conf "$work/config/zantor/zantor.conf"

timeout 60 "$BIN/zantor3" --window 800x600 >"$work/out" 2>"$work/err" &
prog=$!
window=$(timeout 20 xdotool search --sync --name zantor | head -1)
[ -n "$window" ] || fail "no window named zantor appeared"
wait_for_lit || fail "the window stayed black"
kill -HUP "$prog"
expect_exit_0 "the program still runs 60 s after SIGHUP"

[ -L "$work/config/zantor/zantor.conf" ] || fail "the settings' link was replaced by a plain file"
conf=$work/dotfiles/zantor.conf
grep -q '^# Start in full screen' "$conf" || fail "the settings were not kept where the link leads: $(cat "$conf")"
grep -q '^volume = 40$' "$conf" || fail "the file's own volume was lost: $(cat "$conf")"
grep -q '^window = 800x600$' "$conf" || fail "the window's size was not kept: $(cat "$conf")"
strays=$(find "$work/config" "$work/dotfiles" -type f ! -name zantor.conf)
[ -z "$strays" ] || fail "the save left files of its own: $strays"
echo "ok: SIGHUP ends the run with status 0 and the settings kept through their link"
