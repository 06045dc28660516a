#!/usr/bin/env bash
# Builds the fuzz targets of tests/fuzz with clang's libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs one for as long as asked.
# Usage: tools/fuzz.sh build OUT              builds OUT/script_fuzz and OUT/settings_fuzz
#        tools/fuzz.sh run TARGET SECONDS [OUT] runs one (script or settings) on a corpus of its
#                                             own in OUT/corpus-TARGET, seeded from the tree's
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
flags=(-std=c++17 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
machine=$(ls "$root"/screenkit/machine/*.cpp | grep -v -e '_test\.cpp$' -e '_bench\.cpp$')
headless="$root/hosts/headless/script.cpp $root/hosts/headless/script_recorder.cpp $root/hosts/headless/checkpoint_log.cpp"
settings="$root/runner/settings.cpp $root/runner/options.cpp $root/runner/player_files.cpp"
includes=(-I"$root/screenkit/machine" -I"$root/hosts/headless" -I"$root/hosts/sdl" -I"$root/runner" -I"$root/tests")

build() {
    local out=$1
    mkdir -p "$out"
    # shellcheck disable=SC2086
    clang++ "${flags[@]}" "${includes[@]}" "$root/tests/fuzz/script_fuzz.cpp" $headless $machine -lpthread -o "$out/script_fuzz" &
    # shellcheck disable=SC2086
    clang++ "${flags[@]}" "${includes[@]}" "$root/tests/fuzz/settings_fuzz.cpp" $settings $machine -lpthread -o "$out/settings_fuzz" &
    wait -n && wait -n
}

case "${1:-}" in
build) build "${2:?usage: tools/fuzz.sh build OUT}" ;;
run)
    target=${2:?usage: tools/fuzz.sh run TARGET SECONDS [OUT]}
    seconds=${3:?usage: tools/fuzz.sh run TARGET SECONDS [OUT]}
    out=${4:-$root/build-fuzz}
    build "$out"
    mkdir -p "$out/corpus-$target"
    TMPDIR=$out "$out/${target}_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$out/" "$out/corpus-$target" "$root/tests/fuzz/${target}_seeds"
    ;;
*) sed -n 2,7p "$0"; exit 2 ;;
esac
