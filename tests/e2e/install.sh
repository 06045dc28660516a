#!/usr/bin/env bash
# cmake --install into a temporary prefix: every installed file, and each one sound.
set -u
BIN=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The games of the build's list of programs are installed; the tests' own are not.
games=$(awk '$3 == "game" { print $1 }' "$BIN/programs.txt")
fail() {
    echo "FAIL: $*"
    exit 1
}

cmake --install "$BIN" --prefix "$work/prefix" >"$work/install.log" 2>&1 || fail "cmake --install failed: $(cat "$work/install.log")"
(cd "$work/prefix" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort) >"$work/installed"

expected=$(
    for p in $games; do
        echo "bin/$p"
        echo "share/applications/$p.desktop"
        for size in 32 48 64 128; do echo "share/icons/hicolor/${size}x$size/apps/$p.png"; done
        echo "share/man/man6/$p.6"
    done
    echo "share/man/man6/zantor.6"
)
diff <(printf '%s\n' "$expected" | LC_ALL=C sort) "$work/installed" >"$work/diff" ||
    fail "installed files differ from the list (- expected, + installed):
$(cat "$work/diff")"
echo "installed:"
sed 's/^/  /' "$work/installed"

prefix=$work/prefix
for p in $games; do
    [ -x "$prefix/bin/$p" ] || fail "bin/$p is not executable"
    "$prefix/bin/$p" --version | grep -qx "$p [0-9][0-9.]*" || fail "$p --version says: $("$prefix/bin/$p" --version)"
    for size in 32 48 64 128; do
        icon=$prefix/share/icons/hicolor/${size}x$size/apps/$p.png
        got=$(identify -format '%wx%h %A' "$icon" 2>/dev/null) || fail "$icon is not an image"
        case "$got" in "${size}x$size "[BT]*) ;; *) fail "$icon is $got, not ${size}x$size with transparency" ;; esac
    done
    entry=$prefix/share/applications/$p.desktop
    grep -qx "Exec=$p" "$entry" || fail "$entry does not start $p"
    grep -qx "Icon=$p" "$entry" || fail "$entry names another icon"
    grep -qx "Type=Application" "$entry" || fail "$entry is not an application"
    if command -v desktop-file-validate >/dev/null; then
        desktop-file-validate "$entry" || fail "$entry does not validate"
    fi
done

# The icons differ from one another, and the larger ones are the 32-pixel one enlarged.
for p in $games; do
    for q in $games; do
        [ "$p" \< "$q" ] || continue
        cmp -s "$prefix/share/icons/hicolor/32x32/apps/$p.png" "$prefix/share/icons/hicolor/32x32/apps/$q.png" &&
            fail "$p and $q have the same icon"
    done
done
first=$(head -1 <<<"$games")
big=$(convert "$prefix/share/icons/hicolor/128x128/apps/$first.png" -sample 32x32 rgba:- | md5sum)
small=$(convert "$prefix/share/icons/hicolor/32x32/apps/$first.png" rgba:- | md5sum)
[ "$big" = "$small" ] || fail "the 128-pixel icon is not the 32-pixel one enlarged"

# The manual page: the three programs, every option of --help, no warnings from the formatter.
page=$prefix/share/man/man6/zantor.6
if command -v groff >/dev/null; then
    warnings=$(groff -man -ww -z "$page" 2>&1)
    [ -z "$warnings" ] || fail "groff warns about the manual page: $warnings"
    text=$(groff -man -Tutf8 -P-cbou "$page" 2>/dev/null)
else
    echo "groff is not installed: the manual page is read as its source"
    text=$(sed 's/\\-/-/g; s/^\.[A-Z]* *//' "$page")
fi
for option in $("$BIN/zantor1" --help | grep -o -- '--[a-z-]*' | sort -u); do
    grep -qF -- "$option" <<<"$text" || fail "the manual page does not mention $option"
done
for p in $games; do
    grep -q "^ *$p" <<<"$text" || fail "the manual page does not describe $p"
    grep -qx ".so man6/zantor.6" "$prefix/share/man/man6/$p.6" || fail "$p.6 does not lead to zantor.6"
done
for key in F1 F2 F3 F11 Esc Alt+Enter; do
    grep -qF -- "$key" <<<"$text" || fail "the manual page does not mention the key $key"
done
echo "install: every file in its place"
