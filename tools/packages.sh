# The Debian packages the build, the games and the tests need; sourced by play.sh, test.sh and CI.
ZANTOR_PACKAGES="g++ cmake make pkg-config libsdl2-dev libpng-dev clang-format libgtest-dev libgmock-dev libbenchmark-dev xvfb xdotool jwm imagemagick"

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
