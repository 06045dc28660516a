#!/usr/bin/env bash
# Every program's menu, pages and goodbye on the headless runner: page grounds, the menu coming back, status 0.
set -u
BIN=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*"
    exit 1
}

BLUE='srgb(0,0,170)'
GREEN='srgb(0,170,0)'
RED='srgb(170,0,0)'
BROWN='srgb(170,85,0)'
WHITE='srgb(255,255,255)'

pixel() { convert "$1" -format "%[pixel:p{$2,$3}]" info:; }

expect_pixel() {  # file x y colour what
    local got
    got=$(pixel "$1" "$2" "$3") || fail "cannot read $1"
    [ "$got" = "$4" ] || fail "$5: pixel ($2, $3) is $got, not $4"
}

run() {  # program script-file [options]
    local program=$1 script=$2
    shift 2
    "$BIN/$program" --headless --script "$script" "$@"
}

for program in $(awk '$3 == "game" { print $1 }' "$BIN/programs.txt"); do
    instructions_ground=$BLUE
    [ "$program" = zantor3 ] && instructions_ground=$GREEN
    # After the title screen, tunes of zantor2 and zantor3 end before Exit is chosen (tune 1: 3.8 s).
    cat >"$work/pages.txt" <<SCRIPT
wait 300
key Space
wait 300
key g
wait 300
shot $work/instructions.png
click 600 340 right
wait 300
shot $work/menu_after_instructions.png
key m
wait 300
shot $work/message.png
key Space
wait 300
key PgDn
wait 300
shot $work/menu_after_pgdn.png
wait 4000
key Enter
wait 14000
SCRIPT
    run "$program" "$work/pages.txt"
    status=$?
    [ "$status" -eq 0 ] || fail "$program ended with status $status"
    expect_pixel "$work/instructions.png" 555 270 "$instructions_ground" "$program instructions"
    expect_pixel "$work/menu_after_instructions.png" 57 93 "$WHITE" "$program menu after the instructions (item 2)"
    expect_pixel "$work/message.png" 534 300 "$RED" "$program message page"
    expect_pixel "$work/menu_after_pgdn.png" 57 121 "$WHITE" "$program menu after PgDn (Exit)"
    expect_pixel "$work/menu_after_pgdn.png" 57 79 "$BLUE" "$program menu after PgDn (Play plain)"

    cat >"$work/no_mouse.txt" <<SCRIPT
wait 300
key Space
wait 300
key p
wait 300
shot $work/no_mouse.png
key x
wait 300
shot $work/menu_after_play.png
wait 4000
key e
wait 14000
SCRIPT
    run "$program" "$work/no_mouse.txt" --no-mouse
    status=$?
    [ "$status" -eq 0 ] || fail "$program without a mouse ended with status $status"
    expect_pixel "$work/no_mouse.png" 500 270 "$BROWN" "$program mouse-error page"
    expect_pixel "$work/menu_after_play.png" 57 79 "$WHITE" "$program menu after the mouse-error page (Play)"
    expect_pixel "$work/menu_after_play.png" 500 270 "$(pixel "$work/menu_after_pgdn.png" 500 270)" \
        "$program background under the mouse-error page"
done
echo "PASS"
