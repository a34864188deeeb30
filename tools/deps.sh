# Installs the Debian packages the build, the game and the tests need, when any is missing.
# Sourced by play.sh (the first list: building and playing) and test.sh (both lists).

varnesk_packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-base-dev-tools libgl-dev libfontconfig-dev
    libopenal-dev libopenal1
    libsdl2-dev libsdl2-2.0-0
    scdoc
)
# The score service kelvara-server: its libraries, and PostgreSQL for the tests' own cluster.
varnesk_server_packages=(
    libsodium-dev libcpp-httplib-dev libsqlite3-dev libpq-dev libcurl4-openssl-dev
)
varnesk_test_packages=(
    libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev imagemagick
    postgresql sqlite3 wrk
    python3 python3-pil python3-numpy fonts-dejavu-core
    xvfb xauth xdotool openbox sox clang-format clang-tidy git
    desktop-file-utils appstream lintian dpkg-dev fakeroot file
    chromium chromium-driver python3-selenium
)

varnesk_install() {
    local missing=()
    local pkg
    for pkg in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$pkg")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing missing Debian packages: ${missing[*]}"
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        sudo=(sudo)
    fi
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Configures and builds one target of a preset quietly: its output goes to build/PRESET-build.log
# and is shown only when the build fails. The first build says it may take a while.
varnesk_build() {
    local preset=$1 target=$2 program=$3
    local log=build/$preset-build.log
    mkdir -p build
    if [ ! -x "$program" ]; then
        echo "${0##*/}: building $target for the first time (a minute or two)"
    fi
    if ! { cmake --preset "$preset" && cmake --build --preset "$preset" -j"$(nproc)" --target "$target"; } \
        >"$log" 2>&1; then
        cat "$log" >&2
        echo "${0##*/}: the build failed; its output is above and in $log" >&2
        exit 1
    fi
}
