#!/usr/bin/env bash
# Records the stored expectations of the recorded sessions anew, after an intended change of what
# the games show or play: commit the changed files under tests/sessions/ with the change.
#
#   bash tools/rerecord-sessions.sh BUILD_DIR                 # every session
#   bash tools/rerecord-sessions.sh BUILD_DIR zantor2/hands   # some: PROGRAM or PROGRAM/NAME
#
# Pictures no session shows any more are removed. Then `git diff --stat tests/sessions` shows
# which sessions the change touched.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
[ $# -ge 1 ] || { echo "usage: $0 BUILD_DIR [PROGRAM[/NAME]...]"; exit 2; }
bin=$(cd "$1" && pwd)
shift
sessions=$root/tests/sessions
picked=()
if [ $# -eq 0 ]; then
    picked=("$sessions"/*/*.txt)
else
    for want in "$@"; do
        if [ -d "$sessions/$want" ]; then
            picked+=("$sessions/$want"/*.txt)
        elif [ -f "$sessions/$want.txt" ]; then
            picked+=("$sessions/$want.txt")
        else
            echo "no session $want under tests/sessions"
            exit 2
        fi
    done
fi
for script in "${picked[@]}"; do
    bash "$sessions/session.sh" "$bin" "$script" --record
done
# A picture is kept while some expectation of its program names its checksum.
for pictures in "$sessions"/*/pictures; do
    program_dir=$(dirname "$pictures")
    for png in "$pictures"/*.png; do
        sum=$(basename "$png" .png)
        grep -qs " $sum " "$program_dir"/*.expected || rm -f "$png"
    done
done
