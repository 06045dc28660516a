#!/usr/bin/env bash
# Builds and runs every test, once plainly and once under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
. "$root/tools/packages.sh"
zantor_ensure_packages
zantor_offer_web_packages
jobs="$(nproc)"
run() {
    local dir="$1"; shift
    # -Werror: a warning fails the run, so the build stays warning-free.
    cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS=-Werror "$@" >/dev/null
    cmake --build "$dir" -j"$jobs" > "$dir/build.log" 2>&1 || { tail -60 "$dir/build.log"; exit 1; }
    (cd "$dir" && ctest --output-on-failure -j"$jobs" --timeout 600)
}
run "$root/build-test"
run "$root/build-sanitize" -DZANTOR_SANITIZE=ON
