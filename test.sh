#!/usr/bin/env bash
# Installs what is missing, builds from scratch and runs every test: the unit and shell
# tests, the core tests once more under AddressSanitizer and UndefinedBehaviorSanitizer,
# the integration tests, every fuzz target for a few seconds, the formatting check, the
# check that the asset generator reproduces resources/, the install rules and the Debian
# package, and the benchmarks and the timedemo (reported, not judged). One line per step on
# the terminal; each step's full output in build/test-log/.
set -euo pipefail
cd "$(dirname "$0")"
source tools/deps.sh
source tools/steps.sh
jobs=$(nproc)
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

steps_begin
step install-packages varnesk_install "${varnesk_packages[@]}" "${varnesk_server_packages[@]}" \
    "${varnesk_test_packages[@]}"
step release-configure cmake --preset release
step release-build cmake --build --preset release -j"$jobs"
step release-tests ctest --preset release -j"$jobs"
step browser-tests /usr/bin/python3 tests/web/browser_test.py --server build/release/server/kelvara-server --register build/release/tests/web/register-score --shots build/web-shots
step asan-configure cmake --preset asan
step asan-build cmake --build --preset asan -j"$jobs"
step asan-tests ctest --preset asan -j"$jobs"
step fuzz-configure cmake --preset fuzz
step fuzz-build cmake --build --preset fuzz -j"$jobs"
step fuzz-run tools/fuzz.sh 5
step core-shape /usr/bin/python3 tools/check_core.py
step clang-tidy tools/run_tidy.sh build/release
step formatting sh -c "git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror"
step generated-resources /usr/bin/python3 tools/assets/generate.py --check
step install-layout tools/package-check.sh install build/release
step debian-package tools/package-check.sh deb build/release
report benchmarks build/release/bench/gfx_bench --benchmark_min_time=0.2
report timedemo build/release/varnesk-rescue --headless --playdemo tests/traces/timedemo.keys --timedemo
report score-service server/bench.sh build/release
steps_end
