#!/usr/bin/env bash
# Installs what is missing, builds, and starts a game: tools/play.sh [zantor1|zantor2|zantor3] [options]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
usage() { echo "usage: tools/play.sh [zantor1|zantor2|zantor3] [the game's options, which it lists with --help]"; }
game=zantor2
case "${1:-}" in
zantor1 | zantor2 | zantor3) game=$1; shift ;;
-h | --help) usage; exit 0 ;;
"" | -*) ;;  # zantor2, with the options given
*) usage >&2; exit 2 ;;
esac
. "$root/tools/packages.sh"
zantor_ensure_packages
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release -DZANTOR_TESTS=OFF >/dev/null
cmake --build "$root/build" -j"$(nproc)" --target "$game" >/dev/null
exec "$root/build/$game" "$@"
