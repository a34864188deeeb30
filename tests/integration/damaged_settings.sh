#!/usr/bin/env bash
# The real program's start-up on a settings file of its own home: a first run writes its
# flag to a sound file at once, while a file that does not parse keeps every byte.
set -euo pipefail
program=$1
work=$(mktemp -d)
game_pid=
cleanup() {
    if [ -n "$game_pid" ]; then
        kill "$game_pid" 2>/dev/null || true
        wait "$game_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT
export HOME=$work/home XDG_CONFIG_HOME=$work/config QT_QPA_PLATFORM=offscreen ALSOFT_DRIVERS=null
settings=$XDG_CONFIG_HOME/kelvara/VarneskRescue.ini
mkdir -p "$HOME" "${settings%/*}"

fail() {
    echo "damaged_settings: $*" >&2
    exit 1
}
# Starts the program (a first run opens the rules and waits), gives it until the settings
# file holds the first-run flag or the time is up, then ends it.
run_until_flag() {
    "$program" --nosound >"$work/out" 2>&1 &
    game_pid=$!
    local tenths=0
    while [ "$tenths" -lt "$1" ] && ! grep -q '^hasDisplayedInstructions=1' "$settings"; do
        kill -0 "$game_pid" 2>/dev/null || fail "the program ended early: $(cat "$work/out")"
        sleep 0.1
        tenths=$((tenths + 1))
    done
    kill "$game_pid"
    wait "$game_pid" 2>/dev/null || true
    game_pid=
}

# A sound file: the flag arrives, and what was there stays.
printf '[General]\ntime=90000\nwebHost=www.example.org\n' >"$settings"
start=$SECONDS
run_until_flag 300
grep -q '^hasDisplayedInstructions=1' "$settings" || fail "no first-run flag written"
grep -q '^webHost=www.example.org$' "$settings" || fail "a sound value was lost"
# The damaged file gets three times as long as the sound one needed, and a second at least.
tenths=$(((SECONDS - start) * 30 + 10))

# 2 KB of damage, then a line that parses: the file is the user's, whatever it holds.
{
    printf '[General]\ntime=90000\n[General\n'
    head -c 2048 /dev/zero | tr '\0' '\001'
    printf '\nwebHost=www.example.org\n'
} >"$settings"
cp "$settings" "$work/before"
run_until_flag "$tenths"
cmp -s "$settings" "$work/before" || fail "the damaged settings file was rewritten"
echo "damaged_settings: ok"
