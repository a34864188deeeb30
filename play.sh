#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Options are passed to the game.
# The build's output is shown only when the build fails; the tests' libraries are test.sh's.
set -euo pipefail
cd "$(dirname "$0")"
source tools/deps.sh
varnesk_install "${varnesk_packages[@]}"
varnesk_build play varnesk-rescue build/play/varnesk-rescue
exec ./build/play/varnesk-rescue "$@"
