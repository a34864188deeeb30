#!/usr/bin/env bash
# Plays the real program under a virtual X server with real key events: the rules of a first
# run are closed with Return, Space starts a game, the cursor keys move the person and P
# pauses the crossing for a moment. The game must leave the title screen, and the recorded
# demo must replay to the same trace without a window and in the window. Run it under
# xvfb-run; exits 77 (skipped) when the tools are missing.
set -euo pipefail

program=$1
for tool in xdotool timeout cmp; do
    if ! command -v "$tool" >/dev/null; then
        echo "desktop_smoke: $tool is missing; skipped"
        exit 77
    fi
done
if [ -z "${DISPLAY:-}" ]; then
    echo "desktop_smoke: no X display (run under xvfb-run); skipped"
    exit 77
fi

work=$(mktemp -d)
game_pid=
cleanup() {
    if [ -n "$game_pid" ] && kill -0 "$game_pid" 2>/dev/null; then
        kill "$game_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT
# A home of its own: a first run, and the user's settings stay untouched.
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_RUNTIME_DIR=$work/run
mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM

fail() {
    echo "desktop_smoke: $*" >&2
    exit 1
}

# Waits for a visible window with exactly this title and prints its id.
window_named() {
    local id
    for _ in $(seq 100); do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true)
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        sleep 0.1
    done
    return 1
}

press() {
    xdotool windowfocus --sync "$main" 2>/dev/null || true
    xdotool key --delay 120 "$@"
    sleep 0.3
}

"$program" --nosound --record "$work/game.demo" --trace "$work/live.trace" \
    >"$work/live.log" 2>&1 &
game_pid=$!

rules=$(window_named Spelregler) || fail "the rules of a first run did not open"
xdotool windowfocus --sync "$rules" 2>/dev/null || true
xdotool key Return
main=$(window_named "Varnesk Rescue") || fail "the game window did not open"
sleep 0.5
press space
press Up Up Left
# A pause in the middle of the crossing: the replays below must not see it.
press p
sleep 1.5
press p
press Right Up
sleep 1
press alt+F4
timeout 20 tail --pid="$game_pid" -f /dev/null || fail "the game did not end on Alt-F4"
wait "$game_pid" || fail "the game ended with an error: $(cat "$work/live.log")"
game_pid=

# Field 2 of a trace line is the phase: 2 while a crossing is played.
awk '$2 == 2 { playing = 1 } $2 == 2 && $7 > 0 { moved = 1 }
     END { exit !(playing && moved) }' "$work/live.trace" ||
    fail "the game never left the title screen, or the person never moved"
grep -q '^end ' "$work/game.demo" || fail "the demo was not finished"

"$program" --headless --playdemo "$work/game.demo" --trace "$work/headless.trace" ||
    fail "the headless replay failed"
cmp "$work/live.trace" "$work/headless.trace" || fail "the headless replay differs"

timeout 120 "$program" --nosound --playdemo "$work/game.demo" --trace "$work/window.trace" \
    >"$work/replay.log" 2>&1 || fail "the replay in the window failed: $(cat "$work/replay.log")"
cmp "$work/live.trace" "$work/window.trace" || fail "the replay in the window differs"
echo "desktop_smoke: $(wc -l <"$work/live.trace") ticks played, replayed twice to the same trace"
