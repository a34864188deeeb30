#!/usr/bin/env bash
# Writes the README's screenshots (docs/title.png, docs/play.png, docs/window.png) from a
# scripted run of the release build, so they always show the game as it is.
set -euo pipefail
cd "$(dirname "$0")/.."
game=build/release/varnesk-rescue
[ -x "$game" ] || { echo "build the release preset first (./test.sh)"; exit 1; }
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

# The whole window, menu and panel included, from the same run played in the window under a
# virtual X server. Needs xvfb-run, xdotool and ImageMagick's import.
if command -v xvfb-run >/dev/null && command -v xdotool >/dev/null && command -v import >/dev/null; then
    home=$(mktemp -d)
    HOME=$home ALSOFT_DRIVERS=null xvfb-run -a -s "-screen 0 640x480x24" bash -c '
        "$1" --nosound --playdemo "$2" & pid=$!
        sleep 41
        import -window "$(xdotool search --name "^Varnesk Rescue\$" | head -n 1)" docs/window.png
        kill $pid' _ "$game" "$script"
    rm -rf "$home"
    /usr/bin/python3 -c 'from PIL import Image; Image.open("docs/window.png").save("docs/window.png", optimize=True)'
    echo "wrote docs/window.png"
else
    echo "xvfb-run, xdotool or import missing: docs/window.png left as it is"
fi
