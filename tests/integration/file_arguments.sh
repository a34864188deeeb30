#!/usr/bin/env bash
# The real program on arguments that cannot work: an output that is the script itself (by
# any name), an option that would take the next option as its file, a window asked for with
# a broken script or without any display, and a score host that is none. Each ends with one
# line and its exit code, and the files are as they were.
set -uo pipefail
program=$1
broken=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
printf 'varnesk-keys 1\nclock 0\n3 R\n4 -\nend 8\n' >script.keys
cp script.keys kept.keys
ln -s script.keys link.keys
ln script.keys hard.keys
cp script.keys ./--odd.keys
failures=0

# expect CODE PATTERN -- ARGS...: the exit code, and one line on standard error matching it.
expect() {
    local code=$1 pattern=$2
    shift 3
    local status=0
    "$@" >out 2>err || status=$?
    if [ "$status" -ne "$code" ] || [ "$(wc -l <err)" -ne 1 ] || ! grep -q -- "$pattern" err; then
        echo "file_arguments: '$*' gave exit $status, expected $code and one line with '$pattern':"
        cat err
        failures=$((failures + 1))
    fi
    if ! cmp -s script.keys kept.keys; then
        echo "file_arguments: '$*' changed the script"
        cp kept.keys script.keys
        failures=$((failures + 1))
    fi
}

run() { "$program" --headless --playdemo script.keys "$@"; }
expect 2 '^varnesk-rescue: --trace names the file of --playdemo' -- run --trace script.keys
expect 2 '--trace names the file' -- run --trace ./link.keys
expect 2 '--trace names the file' -- run --trace hard.keys
expect 2 '--screenshot names the file' -- run --screenshot 2 "$work/script.keys"
expect 2 '^varnesk-rescue: --trace needs a file name' -- run --trace --timedemo
[ ! -e --timedemo ] || { echo "file_arguments: a file named --timedemo was made"; failures=$((failures + 1)); }
expect 2 '--playdemo needs a file name' -- "$program" --headless --playdemo --trace x

# A file whose name starts with -- is given with its folder.
if ! "$program" --headless --playdemo ./--odd.keys --trace ./--odd.trace >out 2>err ||
    [ ! -s ./--odd.trace ]; then
    echo "file_arguments: ./--odd.keys did not run: $(cat err)"
    failures=$((failures + 1))
fi

# The window: the script is read before any window system, and without a display the
# program says so instead of aborting.
nodisplay() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" --nosound "$@"; }
expect 2 'line [0-9]' -- nodisplay --playdemo "$broken"
expect 1 'cannot read' -- nodisplay --playdemo missing.keys
expect 2 '--trace names the file' -- nodisplay --playdemo script.keys --trace script.keys
expect 1 '^varnesk-rescue: no display' -- nodisplay --playdemo script.keys
expect 1 '^varnesk-rescue: no display' -- nodisplay
# A display that is named but not there: one line instead of Qt's abort.
absent=31999
while [ -e "/tmp/.X11-unix/X$absent" ]; do absent=$((absent + 1)); done
unreachable() { env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=":$absent" "$program" --nosound "$@"; }
expect 1 "^varnesk-rescue: cannot open the window on the display ':$absent'" -- unreachable
expect 2 'line [0-9]' -- unreachable --playdemo "$broken"

# A bad score host ends the run before anything of the user's is moved or written.
mkdir -m 700 run
offscreen() {
    env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen HOME="$work/home" \
        XDG_CONFIG_HOME="$work/home/.config" XDG_RUNTIME_DIR="$work/run" "$program" --nosound "$@"
}
expect 2 '^varnesk-rescue: --score-host wants HOST' -- offscreen --score-host 'no such host!'
if [ -e home ]; then
    echo "file_arguments: a bad --score-host still wrote:" $(find home)
    failures=$((failures + 1))
fi

[ "$failures" -eq 0 ] || exit 1
echo "file_arguments: ok"
