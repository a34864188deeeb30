#!/usr/bin/env bash
# The real program without a sound device: one line on standard error says so and how to get
# sound, the sound libraries' own messages stay off the terminal unless --verbose asks for
# them, and the game plays on in silence to its last tick.
set -euo pipefail
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/run
export QT_QPA_PLATFORM=offscreen
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
# Two new games, so the device is opened more than once.
printf 'varnesk-keys 1\nclock 5000\n0 -\n3 S\n4 -\n20 F\n21 -\n30 S\n31 -\nend 40\n' >"$work/run.keys"

fail() {
    echo "no_sound_device: $*" >&2
    sed 's/^/  | /' "$work/err" >&2
    exit 1
}
# Runs the game on these OpenAL outputs; its standard error goes to $work/err.
play() {
    local drivers=$1
    shift
    ALSOFT_DRIVERS=$drivers timeout 60 "$program" "$@" --playdemo "$work/run.keys" \
        --trace "$work/trace" 2>"$work/err" >/dev/null || fail "exit code $? with $drivers"
    [ "$(wc -l <"$work/trace")" -eq 40 ] || fail "the game did not play on to its end"
}
lines() {
    grep -c "$1" "$work/err" || true
}

# An output that does not exist, and ALSA without the card it is sent to: each gives the
# line once, and nothing of ALSA's or OpenAL's own.
for drivers in varnesk-none alsa; do
    ALSA_CARD=varnesk-no-such-card play "$drivers"
    [ "$(lines '^varnesk-rescue: no sound device could be opened, so the game plays in silence; for sound, ')" -eq 1 ] ||
        fail "not exactly one no-device line with $drivers"
    [ "$(lines 'ALSA lib\|AL lib\|ALSOFT')" -eq 0 ] || fail "the sound libraries spoke with $drivers"
done
ALSA_CARD=varnesk-no-such-card play alsa --verbose
[ "$(lines 'ALSA lib\|AL lib\|ALSOFT')" -gt 0 ] || fail "--verbose did not let ALSA's messages through"
[ "$(lines '^varnesk-rescue: no sound device')" -eq 1 ] || fail "--verbose lost the no-device line"

# A device that opens says nothing.
play null
[ "$(lines 'sound device')" -eq 0 ] || fail "a working device was reported missing"
echo "no_sound_device: passed"
