#!/usr/bin/env bash
# Installs what is missing, builds, and starts a game: tools/play.sh [zantor1|zantor2|zantor3] [options]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
. "$root/tools/packages.sh"
zantor_ensure_packages
game="${1:-zantor2}"
[ $# -gt 0 ] && shift
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release -DZANTOR_TESTS=OFF >/dev/null
cmake --build "$root/build" -j"$(nproc)" --target "$game" >/dev/null
exec "$root/build/$game" "$@"
