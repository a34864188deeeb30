#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Options are passed to the game.
set -euo pipefail
cd "$(dirname "$0")"
source tools/deps.sh
varnesk_install "${varnesk_packages[@]}"
cmake --preset play >/dev/null
cmake --build --preset play -j"$(nproc)" --target varnesk-rescue
exec ./build/play/varnesk-rescue "$@"
