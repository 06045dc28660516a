#!/usr/bin/env bash
# Builds the games of the one program list for the browser into build-web/site/: a page each, an index, the app's
# manifest and icon, a service worker for offline play, and .gz (and .br) copies.
# Usage: tools/web.sh [NATIVE_BUILD_DIR [OUT_DIR]]: NATIVE_BUILD_DIR holds the games, which draw the
# title pictures (built in OUT_DIR/native when not given); OUT_DIR is build-web unless given, the
# site its site/. Needs Debian's emscripten.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
native="${1:-}"
out="${2:-$root/build-web}"
mkdir -p "$out"
out="$(cd "$out" && pwd)"
site="$out/site"

command -v emcc >/dev/null || { echo "web.sh: emcc not found (apt-get install emscripten)" >&2; exit 1; }
# Debian's emcc finds its acorn module only through NODE_PATH.
for d in /usr/share/nodejs /usr/lib/nodejs; do
    if [ -d "$d/acorn" ]; then
        case ":${NODE_PATH:-}:" in *":$d:"*) ;; *) export NODE_PATH="${NODE_PATH:+$NODE_PATH:}$d" ;; esac
        break
    fi
done
jobs="$(nproc)"; [ "$jobs" -gt 4 ] && jobs=4

emcmake cmake -S "$root" -B "$out/cmake" -DCMAKE_BUILD_TYPE=MinSizeRel -DCMAKE_CXX_FLAGS=-Werror >"$out/configure.log" 2>&1 \
    || { tail -30 "$out/configure.log"; exit 1; }
# The games of the build's one list of programs.
programs=$(awk '$3 == "game" { print $1 }' "$out/cmake/programs.txt")
[ -n "$programs" ] || { echo "web.sh: no games in $out/cmake/programs.txt" >&2; exit 1; }
cmake --build "$out/cmake" -j"$jobs" --target $programs >"$out/build.log" 2>&1 || { tail -60 "$out/build.log"; exit 1; }

if [ -z "$native" ]; then
    native="$out/native"
    cmake -S "$root" -B "$native" -DCMAKE_BUILD_TYPE=Release -DZANTOR_TESTS=OFF >"$out/native-configure.log" 2>&1 \
        || { tail -30 "$out/native-configure.log"; exit 1; }
    cmake --build "$native" -j"$jobs" --target $programs >"$out/native-build.log" 2>&1 \
        || { tail -60 "$out/native-build.log"; exit 1; }
fi

rm -rf "$site"
mkdir -p "$site"
for p in $programs; do
    cp "$out/cmake/$p.js" "$out/cmake/$p.wasm" "$site/"
    sed -e "s/@TITLE@/$p/g" -e "s|{{{ SCRIPT }}}|<script src=\"$p.js\"></script>|" "$root/hosts/web/game.html" >"$site/$p.html"
    # The title screen as the headless host draws it; the script ends there, hence status 3.
    printf 'wait 700\nshot %s\n' "$site/$p-title.png" >"$out/title-script.txt"
    status=0
    "$native/$p" --headless --script "$out/title-script.txt" >/dev/null || status=$?
    [ "$status" -eq 3 ] || { echo "web.sh: $p's title picture failed (status $status)" >&2; exit 1; }
done
cp "$root/hosts/web/index.html" "$root/hosts/web/manifest.webmanifest" "$site/"
first=$(echo "$programs" | head -1)
"$native/$first" --write-icon 256 "$site/icon-256.png" || { echo "web.sh: the icon failed" >&2; exit 1; }

# Each page's Content-Security-Policy with its inline script's and style's hashes (they change
# with the page); the service worker keeps every file, each with its hash, under the version
# they make together.
files="./ index.html manifest.webmanifest icon-256.png"
for p in $programs; do files="$files $p.html $p.js $p.wasm $p-title.png"; done
python3 "$root/tools/web_seal.py" "$site" "$root/hosts/web/sw.js" $files

# Compressed copies beside the files, for servers that send them as they are (gzip_static,
# brotli_static, or a host that looks for .gz and .br).
for f in "$site"/*.html "$site"/*.js "$site"/*.wasm "$site"/*.webmanifest; do
    gzip -9 -n -k -f "$f"
    if command -v brotli >/dev/null; then brotli -q 11 -k -f "$f"; fi
done
for p in $programs; do
    for f in $p.wasm $p.js; do
        printf '%s %s bytes (gzip %s)\n' "$f" "$(stat -c %s "$site/$f")" "$(stat -c %s "$site/$f.gz")"
    done
done
echo "site: $site (serve it with: python3 -m http.server -d $site 8000, then open http://localhost:8000/)"
