#!/usr/bin/env bash
# Installs what is missing, builds, and starts a game: tools/play.sh [GAME] [options], GAME one of
# the build's list of programs (the top CMakeLists.txt's zantor_program lines), zantor2 if none.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
games=$(sed -n '/ TEST)/d; s/^zantor_program(\([a-z0-9]*\) .*/\1/p' "$root/CMakeLists.txt")
game="${1:-zantor2}"
grep -qx -- "$game" <<<"$games" || { echo "usage: tools/play.sh [$(echo $games | tr ' ' '|')] [options]" >&2; exit 2; }
[ $# -gt 0 ] && shift
. "$root/tools/packages.sh"
zantor_ensure_packages
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release -DZANTOR_TESTS=OFF >/dev/null
cmake --build "$root/build" -j"$(nproc)" --target "$game" >/dev/null
exec "$root/build/$game" "$@"
