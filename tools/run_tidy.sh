#!/usr/bin/env bash
# Runs clang-tidy with the checks of .clang-tidy on the core's sources (those the build
# compiles into the core library), in parallel. Exits non-zero on any finding.
# Usage: tools/run_tidy.sh BUILD_DIR (a configured build with compile_commands.json).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
mapfile -t files < <(/usr/bin/python3 - "$build/compile_commands.json" <<'PY'
import json, sys
for entry in json.load(open(sys.argv[1])):
    if "CMakeFiles/core.dir/" in entry["command"] and "/build/" not in entry["file"]:
        print(entry["file"])
PY
)
echo "clang-tidy on ${#files[@]} core sources"
printf '%s\n' "${files[@]}" |
    xargs -P "$(nproc)" -n 4 clang-tidy -p "$build" --quiet \
        --extra-arg=-Wno-unknown-warning-option
