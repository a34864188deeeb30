#!/usr/bin/env bash
# Installs the Debian package into a fresh minimal Debian 12 made by mmdebstrap, so that
# only the package's own dependencies are there; starts the game from its desktop entry
# under Xvfb, saves a screenshot, purges the package and fails on anything left behind.
# Needs root, mmdebstrap and the Debian archive over the network, so it is not a step of
# test.sh. Usage: tools/clean-install-check.sh [DEB] [SCREENSHOT.png]
set -euo pipefail
cd "$(dirname "$0")/.."
deb=$(realpath "${1:-$(ls build/release/varnesk-rescue_*.deb | head -n 1)}")
shot=$(realpath -m "${2:-build/clean-install.png}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$deb" "$work/game.deb"

# Runs inside the new system once the package is installed.
cat >"$work/inside.sh" <<'EOF'
set -eu
entry=/usr/share/applications/se.kelvara.VarneskRescue.desktop
program=$(sed -n 's/^Exec=//p' "$entry")
"$program" --version
export HOME=/tmp/player ALSOFT_DRIVERS=null
mkdir -p "$HOME"
xvfb-run -a -s "-screen 0 640x480x24" sh -c '
    openbox >/dev/null 2>&1 &
    sleep 1
    "$1" 2>/dev/null & game=$!
    sleep 5
    xdotool key Return
    sleep 1
    xwd -root -silent >/tmp/shot.xwd
    kill "$game"' sh "$program"
dpkg -L varnesk-rescue >/tmp/listed
apt-get purge -y -qq varnesk-rescue >/dev/null
while read -r path; do
    if [ -e "$path" ] && [ ! -d "$path" ]; then echo "left after purging: $path"; exit 1; fi
done </tmp/listed
echo "installed, started from $entry and purged without a trace"
EOF

mmdebstrap --variant=apt --include=xvfb,xauth,x11-apps,openbox,xdotool \
    --customize-hook="copy-in $work/game.deb $work/inside.sh /tmp" \
    --customize-hook='chroot "$1" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq /tmp/game.deb' \
    --customize-hook='chroot "$1" sh /tmp/inside.sh' \
    --customize-hook="copy-out /tmp/shot.xwd $work" \
    bookworm "$work/root" "deb http://deb.debian.org/debian bookworm main" \
    "deb http://deb.debian.org/debian-security bookworm-security main"
mkdir -p "$(dirname "$shot")"
convert "xwd:$work/shot.xwd" "$shot"
echo "clean-install-check: screenshot in $shot"
