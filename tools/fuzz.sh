#!/usr/bin/env bash
# Runs every fuzz target of the fuzz preset for a fixed time on a copy of its seeds in
# tests/fuzz/corpus/NAME/, and fails on the first finding, which it keeps in
# build/fuzz/findings/. Usage: tools/fuzz.sh [SECONDS_EACH] [NAME...]; seconds 0 runs until
# stopped. Build first: cmake --preset fuzz && cmake --build --preset fuzz
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-5}
shift || true
bin=build/fuzz/tests/fuzz
findings=build/fuzz/findings
mkdir -p "$findings"
names=("$@")
if [ ${#names[@]} -eq 0 ]; then
    for target in "$bin"/fuzz_*; do
        [ -x "$target" ] && [ -f "$target" ] && names+=("${target##*/fuzz_}")
    done
fi
[ ${#names[@]} -gt 0 ] || { echo "fuzz.sh: no fuzz targets in $bin; build the fuzz preset first"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
status=0
for name in "${names[@]}"; do
    seeds=tests/fuzz/corpus/$name
    [ -d "$seeds" ] || { echo "fuzz.sh: $name has no seeds in $seeds"; exit 1; }
    # The seeds stay as committed; what the run learns goes to a folder of its own.
    mkdir -p "$work/$name"
    cp "$seeds"/* "$work/$name"/
    log=$work/$name.log
    if "$bin/fuzz_$name" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$findings/$name-" "$work/$name" >"$log" 2>&1; then
        runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
        echo "fuzz.sh: $name: ${runs:-?} inputs in ${seconds}s, no finding"
    else
        tail -n 60 "$log"
        echo "fuzz.sh: $name found a fault; the input is kept in $findings/"
        status=1
    fi
done
exit $status
