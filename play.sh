#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Options are passed to the game.
# The build's output is shown only when the build fails; the tests' libraries are test.sh's.
set -euo pipefail
cd "$(dirname "$0")"
source tools/deps.sh
varnesk_install "${varnesk_packages[@]}"
mkdir -p build
log=build/play-build.log
failed() {
    cat "$log" >&2
    echo "play.sh: the build failed; its output is above and in $log" >&2
    exit 1
}
cmake --preset play >"$log" 2>&1 || failed
if [ ! -x build/play/varnesk-rescue ]; then
    echo "play.sh: building the game for the first time (a minute or two)"
fi
cmake --build --preset play -j"$(nproc)" --target varnesk-rescue >>"$log" 2>&1 || failed
exec ./build/play/varnesk-rescue "$@"
