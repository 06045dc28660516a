# The Debian packages the build, the games and the tests need; sourced by play.sh, test.sh and CI.
ZANTOR_PACKAGES="g++ cmake make pkg-config libsdl2-dev libwayland-dev libpng-dev clang-format libgtest-dev libgmock-dev libbenchmark-dev xvfb xdotool x11-utils jwm imagemagick pulseaudio pulseaudio-utils python3"
# What the browser build and its test add (tools/web.sh, tests/e2e/web_browser.sh). The test
# command installs them when it can; without them the browser test says it was skipped.
ZANTOR_WEB_PACKAGES="emscripten chromium firefox-esr"

# Installs what is missing when run as root; otherwise prints the apt-get line and fails.
zantor_ensure_packages() {
    local missing=""
    for p in $ZANTOR_PACKAGES; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing="$missing $p"
    done
    [ -z "$missing" ] && return 0
    if [ "$(id -u)" = 0 ]; then
        echo "Installing:$missing"
        apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $missing >/dev/null
    else
        echo "Missing Debian packages. Run:"
        echo "  sudo apt-get install -y$missing"
        return 1
    fi
}

# Installs the browser build's packages when run as root; otherwise says how, and goes on.
zantor_offer_web_packages() {
    local missing=""
    for p in $ZANTOR_WEB_PACKAGES; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing="$missing $p"
    done
    [ -z "$missing" ] && return 0
    if [ "$(id -u)" = 0 ]; then
        echo "Installing:$missing"
        apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $missing >/dev/null \
            || echo "Could not install$missing: the browser test will be skipped"
    else
        echo "Without$missing the browser test is skipped. To run it:"
        echo "  sudo apt-get install -y$missing"
    fi
    return 0
}
