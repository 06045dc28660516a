#!/usr/bin/env bash
# The folder tree is the dependency graph: every quoted include of a folder's file is found in
# the folder itself or in a folder it may use, and only hosts/sdl includes SDL and Wayland.
set -u
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root" || exit 1
failures=0

# What each folder may use besides itself.
uses() {
    case "$1" in
    screenkit/machine) echo "" ;;
    screenkit) echo "screenkit/machine" ;;
    hosts/headless | hosts/sdl | hosts/web | tunes) echo "screenkit/machine" ;;
    runner) echo "screenkit/machine hosts/headless hosts/sdl hosts/web" ;;
    shell) echo "screenkit screenkit/machine tunes" ;;
    games/poker/shared) echo "shell screenkit screenkit/machine tunes" ;;
    games/keno | games/poker) echo "games/poker/shared shell screenkit screenkit/machine tunes runner" ;;
    games/*) echo "shell screenkit screenkit/machine tunes runner" ;;
    *) echo "" ;;
    esac
}

check_file() {
    local file=$1 dir
    dir=$(dirname "$file")
    local allowed="$dir $(uses "$dir")"
    # Tests and benchmarks may also use the shared test support and drive the headless host.
    case "$file" in *_test.cpp | *_bench.cpp | *test_*.h | *_test_*.h) allowed="$allowed tests hosts/headless" ;; esac
    grep -o '^#include "[^"]*"' "$file" | sed 's/#include "\(.*\)"/\1/' | while read -r header; do
        local found=""
        for d in $allowed; do
            [ -f "$d/$header" ] && found=$d && break
        done
        [ -n "$found" ] || echo "$file includes \"$header\", which is not in its folder or a folder it may use"
    done
}

report=$(
    find screenkit hosts runner tunes shell games -name '*.cpp' -o -name '*.h' | sort | while read -r f; do
        check_file "$f"
    done
)
if [ -n "$report" ]; then
    echo "$report"
    failures=1
fi

for library in SDL wayland; do
    found=$(grep -rln --include='*.cpp' --include='*.h' "#include <$library" screenkit hosts runner tunes shell games tests | grep -v '^hosts/sdl/')
    if [ -n "$found" ]; then
        echo "$library included outside hosts/sdl: $found"
        failures=1
    fi
done

[ "$failures" -eq 0 ] && echo "layers: every include follows the layers"
exit "$failures"
