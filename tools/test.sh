#!/usr/bin/env bash
# Builds and runs every test, once plainly and once under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
. "$root/tools/packages.sh"
zantor_ensure_packages
zantor_offer_web_packages
jobs="$(nproc)"

# One code style: every C++ file as clang-format (with the tree's .clang-format) leaves it.
check_format() {
    local files
    if git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        files=$(cd "$root" && git ls-files '*.cpp' '*.h')
    else
        files=$(cd "$root" && find screenkit hosts runner tunes shell games tests bench -name '*.cpp' -o -name '*.h')
    fi
    (cd "$root" && clang-format --dry-run --Werror $files) || {
        echo "Unformatted files above: run clang-format -i on them."
        exit 1
    }
}
check_format

run() {
    local dir="$1"; shift
    # -Werror: a warning fails the run, so the build stays warning-free.
    cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS=-Werror "$@" >/dev/null
    cmake --build "$dir" -j"$jobs" > "$dir/build.log" 2>&1 || { tail -60 "$dir/build.log"; exit 1; }
    (cd "$dir" && ctest --output-on-failure -j"$jobs" --timeout 600)
}
run "$root/build-test"
run "$root/build-sanitize" -DZANTOR_SANITIZE=ON
