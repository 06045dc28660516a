#!/usr/bin/env bash
# Builds and runs every test, once plainly and once under AddressSanitizer and UndefinedBehaviorSanitizer.
# It prints a line as each stage starts and ends and every failure in full; the whole output of
# each build and test run stays in the build folder (configure.log, build.log, test.log).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
. "$root/tools/packages.sh"
zantor_ensure_packages
zantor_offer_web_packages
jobs="${ZANTOR_JOBS:-$(nproc)}"
started=$SECONDS

say() { printf '[%4ds] %s\n' "$((SECONDS - started))" "$*"; }

# ctest pads its lines with dots up to the longest test name; one gap is enough to read them.
squeeze() { sed -E 's/ \.{3,}/ .../'; }

# One code style: every C++ file as clang-format (with the tree's .clang-format) leaves it.
check_format() {
    local files
    if git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        files=$(cd "$root" && git ls-files '*.cpp' '*.h')
    else
        files=$(cd "$root" && find screenkit hosts runner tunes shell games tests bench -name '*.cpp' -o -name '*.h')
    fi
    say "format: checking $(echo "$files" | wc -w) files"
    (cd "$root" && clang-format --dry-run --Werror $files) || {
        say "format: FAILED: run clang-format -i on the files above"
        exit 1
    }
    say "format: ok"
}

configure() {
    local dir="$1" name="$2"; shift 2
    say "$name: configure"
    mkdir -p "$dir"
    # -Werror: a warning fails the run, so the build stays warning-free.
    cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS=-Werror "$@" \
        >"$dir/configure.log" 2>&1 || {
        cat "$dir/configure.log"
        say "$name: configure FAILED"
        exit 1
    }
}

build() {
    local dir="$1" name="$2"
    say "$name: build (log: ${dir#"$root"/}/build.log)"
    cmake --build "$dir" -j"$jobs" >"$dir/build.log" 2>&1 || {
        # Everything but make's progress lines: each error and warning with its context.
        grep -v -E '^\[ *[0-9]+%\] ' "$dir/build.log" | grep -v -E '^(make|gmake)(\[[0-9]+\])?: ' || true
        say "$name: build FAILED"
        exit 1
    }
    say "$name: built"
}

# The output of every failed test: from its status line to the next status line.
failed_outputs() {
    awk '
        /^ *[0-9]+\/[0-9]+ Test +#[0-9]+: / { keep = ($0 !~ / Passed +[0-9.]+ sec$/) }
        /^[0-9]+% tests passed/ { keep = 0 }
        /^ +Start +[0-9]+: / { next }
        keep
    ' "$1" | squeeze
}

# A line at every quarter of the tests, and one for each test that took 10 s or more, from
# ctest's status lines: a long run shows what it is doing.
progress() {
    local name="$1" total="$2" next=1 line done
    while IFS= read -r line; do
        [[ $line =~ ^\ *([0-9]+)/[0-9]+\ Test\ +#[0-9]+:\ ([^ ]+)\ .*\ ([0-9]+)\.[0-9]+\ sec$ ]] || continue
        done=${BASH_REMATCH[1]}
        if ((BASH_REMATCH[3] >= 10)); then
            say "$name: ${BASH_REMATCH[2]} took ${BASH_REMATCH[3]} s"
        fi
        if ((done * 4 >= next * total && done < total)); then
            say "$name: $done of $total tests done"
            next=$((done * 4 / total + 1))
        fi
    done
}

run_tests() {
    local dir="$1" name="$2"; shift 2
    local total status
    total=$(cd "$dir" && ctest -N "$@" | sed -n 's/^Total Tests: //p')
    say "$name: test, $total tests (log: ${dir#"$root"/}/test.log)"
    set +e
    (cd "$dir" && ctest --output-on-failure --test-output-size-failed 4000000 -j"$jobs" --timeout 600 "$@") 2>&1 |
        tee "$dir/test.log" | progress "$name" "$total"
    status=${PIPESTATUS[0]}
    set -e
    if [ "$status" -ne 0 ]; then
        failed_outputs "$dir/test.log"
        sed -n '/tests passed, .* failed out of/,$p' "$dir/test.log" | squeeze
        say "$name: test FAILED"
        exit 1
    fi
    say "$name: $total tests passed"
}

check_format
configure "$root/build-test" build-test
build "$root/build-test" build-test
run_tests "$root/build-test" build-test
configure "$root/build-sanitize" build-sanitize -DZANTOR_SANITIZE=ON
build "$root/build-sanitize" build-sanitize
# The site is built by emscripten without the sanitizers and is the same for both builds: the
# browser runs once, in the plain build.
run_tests "$root/build-sanitize" build-sanitize -E '^e2e\.(web_browser|web_offline|web_continue)$'
say "every test passed in both builds"
