#!/usr/bin/env bash
# Installs what is missing, builds from scratch and runs every test: the unit and shell
# tests, the core tests once more under AddressSanitizer and UndefinedBehaviorSanitizer,
# the integration tests, the formatting check, the check that the asset generator reproduces
# resources/, the install rules and the Debian package, and the benchmarks and the timedemo
# (reported, not judged).
set -euo pipefail
cd "$(dirname "$0")"
source tools/deps.sh
varnesk_install "${varnesk_packages[@]}" "${varnesk_test_packages[@]}"
jobs=$(nproc)

echo "== release build and tests"
cmake --preset release
cmake --build --preset release -j"$jobs"
ctest --preset release -j"$jobs"

echo "== sanitizer build and core tests"
cmake --preset asan
cmake --build --preset asan -j"$jobs"
UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 ctest --preset asan -j"$jobs"

echo "== formatting"
git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

echo "== generated resources"
/usr/bin/python3 tools/assets/generate.py --check

if [ -x build/release/bench/gfx_bench ]; then
    echo "== benchmarks"
    build/release/bench/gfx_bench --benchmark_min_time=0.2
fi
echo "== timedemo"
build/release/varnesk-rescue --headless --playdemo tests/traces/timedemo.keys --timedemo
echo "== install rules and Debian package"
tools/package-check.sh build/release
echo "test.sh: all tests passed"
