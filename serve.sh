#!/usr/bin/env bash
# Installs what is missing, builds the score service and serves it on 127.0.0.1:8080 with
# SQLite in the user's data folder. Options are passed to kelvara-server. The build's output
# is shown only when the build fails.
set -euo pipefail
cd "$(dirname "$0")"
source tools/deps.sh
varnesk_install "${varnesk_packages[@]}" "${varnesk_server_packages[@]}"
server=./build/serve/server/kelvara-server
varnesk_build serve kelvara-server "$server"
data="${XDG_DATA_HOME:-$HOME/.local/share}/kelvara-server"
mkdir -p "$data"
cat >&2 <<INFO
Score service: http://127.0.0.1:8080/   data: $data
Add a member:   $server --data "$data" member add LOGIN --name NAME   (password on stdin)
Point the game at it for one run:   ./play.sh --score-host 127.0.0.1:8080
or for good: scoreHost=127.0.0.1:8080 under [General] in ~/.config/kelvara/VarneskRescue.ini
INFO
exec "$server" --listen 127.0.0.1:8080 --data "$data" "$@"
