#!/usr/bin/env bash
# Writes the README's screenshots (docs/title.png, docs/play.png) from a scripted run of the
# release build, so they always show the game as it is.
set -euo pipefail
cd "$(dirname "$0")/.."
game=build/release/varnesk-rescue
[ -x "$game" ] || { echo "build the release preset first (./play.sh or ./test.sh)"; exit 1; }
script=tests/traces/careful-player.keys
"$game" --headless --playdemo "$script" --screenshot 2 docs/title.png
"$game" --headless --playdemo "$script" --screenshot 1000 docs/play.png
# The game writes uncompressed pictures; store them compressed.
/usr/bin/python3 - <<'PY'
from PIL import Image
for name in ("docs/title.png", "docs/play.png"):
    Image.open(name).save(name, optimize=True)
PY
echo "wrote docs/title.png docs/play.png"
