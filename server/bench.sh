#!/usr/bin/env bash
# The score service's benchmark, reported by test.sh and not judged: registrations per
# second on SQLite (one server) and on PostgreSQL (two servers sharing it) against the
# Argon2id check alone on the same cores, accepted against stored, p99 latency, and the
# memory of a server after 100,000 registrations.
#   server/bench.sh [BUILD_DIR]   (KELVARA_BENCH_SECONDS sets the length of each run)
set -euo pipefail
build=${1:-build/release}
server=$build/server/kelvara-server
load=$build/server/kelvara-load
seconds=${KELVARA_BENCH_SECONDS:-8}
cores=$(nproc)
connections=$((cores * 2))
members=20
work=$(mktemp -d /tmp/kelvara-bench-XXXXXX)
chmod 755 "$work"
pids=()
pg_bin=
pg_user=()
[ "$(id -u)" -eq 0 ] && pg_user=(/usr/sbin/runuser -u nobody --)

cleanup() {
    local pid
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null || true
    done
    if [ -n "$pg_bin" ]; then
        "${pg_user[@]}" "$pg_bin/pg_ctl" -D "$work/pg/data" -m immediate -w stop >/dev/null 2>&1 || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

printf '[limits]\nregistrations_per_minute = 0\n' >"$work/bench.ini"

# start_server DATA DATABASE LOG: starts one server; sets server_pid and server_port.
start_server() {
    "$server" --config "$work/bench.ini" --data "$1" --database "$2" --listen 127.0.0.1:0 \
        2>"$3" &
    server_pid=$!
    pids+=("$server_pid")
    server_port=
    local i
    for i in $(seq 300); do
        server_port=$(sed -n 's/^listening on .*:\([0-9]*\)$/\1/p' "$3")
        [ -n "$server_port" ] && return 0
        sleep 0.1
    done
    echo "bench: the server did not start: $(cat "$3")" >&2
    return 1
}

stop_server() {
    kill "$1"
    wait "$1" || true
}

rss_mib() {
    awk '/^VmRSS/ { printf "%.1f", $2 / 1024 }' "/proc/$1/status"
}

add_members() {
    local i
    for i in $(seq 0 $((members - 1))); do
        echo hemligt42 | "$server" --data "$1" --database "$2" member add "load$i@example.com" \
            >/dev/null
    done
}

stored() {
    "$server" --data "$1" --database "$2" scores list | wc -l
}

# report NAME "RATE ACCEPTED FAILED P50 P99 SECONDS" STORED LIMIT
report_run() {
    local rate accepted failed p50 p99 took
    read -r rate accepted failed p50 p99 took <<<"$2"
    awk -v name="$1" -v rate="$rate" -v limit="$4" -v acc="$accepted" -v failed="$failed" \
        -v stored="$3" -v p50="$p50" -v p99="$p99" 'BEGIN {
        printf "%-26s %8.1f /s  %5.1f %% of the check limit (aim >= 80 %%)\n", name, rate, 100 * rate / limit
        printf "%-26s accepted %d, stored %d%s, refused or failed %d; latency p50 %.1f ms, p99 %.1f ms\n", "", acc, stored, (acc == stored ? " (equal)" : " (DIFFERENT)"), failed, p50, p99
    }'
}

# The physical limit: Argon2id checks per second on every core, nothing else.
read -r check_rate check_threads <<<"$("$load" check 5)"
printf '%-26s %8.1f /s  (Argon2id 2 passes, 19 MiB, %s threads)\n' "check alone" "$check_rate" "$check_threads"

# SQLite, one server.
mkdir -p "$work/sqlite"
sqlite_url="sqlite:$work/sqlite/kelvara.sqlite3"
add_members "$work/sqlite" "$sqlite_url"
start_server "$work/sqlite" "$sqlite_url" "$work/sqlite.log"
result=$("$load" post "$seconds" "$connections" "$members" "$server_port")
stop_server "$server_pid"
report_run "sqlite, 1 server" "$result" "$(stored "$work/sqlite" "$sqlite_url")" "$check_rate"

# PostgreSQL, two servers on one database.
pg_bin=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -1)
mkdir -p "$work/pg"
[ "$(id -u)" -eq 0 ] && chown nobody "$work/pg"
pg_port=$(/usr/bin/python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
"${pg_user[@]}" "$pg_bin/initdb" -D "$work/pg/data" -U kelvara --auth=trust --no-sync >/dev/null
"${pg_user[@]}" "$pg_bin/pg_ctl" -D "$work/pg/data" -l "$work/pg/log" -w \
    -o "-p $pg_port -k $work/pg -c listen_addresses=127.0.0.1 -c max_connections=100" start >/dev/null
pg_url="postgresql://kelvara@127.0.0.1:$pg_port/postgres"
mkdir -p "$work/pg1" "$work/pg2"
add_members "$work/pg1" "$pg_url"
start_server "$work/pg1" "$pg_url" "$work/pg1.log"
first_pid=$server_pid first_port=$server_port
start_server "$work/pg2" "$pg_url" "$work/pg2.log"
result=$("$load" post "$seconds" "$connections" "$members" "$first_port" "$server_port")
stop_server "$first_pid"
stop_server "$server_pid"
# Two processes checking at once, as the two servers do.
"$load" check 5 >"$work/check-a" &
check_a=$!
"$load" check 5 >"$work/check-b"
wait "$check_a"
check2_rate=$(cat "$work/check-a" "$work/check-b" | awk '{ sum += $1 } END { printf "%.1f", sum }')
printf '%-26s %8.1f /s  (two processes of %s threads, as two servers)\n' "check alone" "$check2_rate" "$check_threads"
report_run "postgresql, 2 servers" "$result" "$(stored "$work/pg1" "$pg_url")" "$check2_rate"

# Memory after 100,000 registrations. At the hashing cost above that would take many minutes
# on a small machine, so these members' hashes have libsodium's minimal Argon2id cost: the
# same code path, the check nearly free.
mkdir -p "$work/memory"
memory_url="sqlite:$work/memory/kelvara.sqlite3"
"$server" --data "$work/memory" --database "$memory_url" member list >/dev/null
cheap=$("$load" hash hemligt42 minimal)
for i in $(seq 0 $((members - 1))); do
    echo "INSERT INTO members (login, login_key, name, name_key, password_hash, joined_at, confirmed) VALUES ('load$i@example.com', 'load$i@example.com', 'load$i', 'load$i', '$cheap', 0, 1);"
done | sqlite3 "$work/memory/kelvara.sqlite3"
start_server "$work/memory" "$memory_url" "$work/memory.log"
"$load" post x10000 "$connections" "$members" "$server_port" >/dev/null
rss_10k=$(rss_mib "$server_pid")
result=$("$load" post x90000+10000 "$connections" "$members" "$server_port")
rss_100k=$(rss_mib "$server_pid")
stop_server "$server_pid"
read -r rate accepted failed p50 p99 took <<<"$result"
printf '%-26s %8.1f /s  RSS %s MiB after 10,000, %s MiB after 100,000; stored %s\n' \
    "sqlite, 100,000 cheap" "$rate" "$rss_10k" "$rss_100k" "$(stored "$work/memory" "$memory_url")"
