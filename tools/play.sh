#!/usr/bin/env bash
# Installs what is missing, builds, and starts a game: tools/play.sh [GAME] [options], GAME one of
# the build's list of programs (the top CMakeLists.txt's zantor_program lines), zantor2 if none.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
games=$(sed -n '/ TEST)/d; s/^zantor_program(\([a-z0-9]*\) .*/\1/p' "$root/CMakeLists.txt")
usage() { echo "usage: tools/play.sh [$(echo $games | tr ' ' '|')] [the game's options, which it lists with --help]"; }
game=zantor2
case "${1:-}" in
-h | --help) usage; exit 0 ;;
"" | -*) ;;  # zantor2, with the options given
*) grep -qx -- "$1" <<<"$games" || { usage >&2; exit 2; }; game=$1; shift ;;
esac
. "$root/tools/packages.sh"
zantor_ensure_packages
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release -DZANTOR_TESTS=OFF >/dev/null
cmake --build "$root/build" -j"$(nproc)" --target "$game" >/dev/null
exec "$root/build/$game" "$@"
