#!/usr/bin/env bash
# The step runner of test.sh: a passing run names its log folder, a failing step names its
# log file, which holds the step's whole output, and the run stops with a non-zero exit.
set -euo pipefail
steps=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

fail() {
    echo "steps_test: $*" >&2
    exit 1
}

cat >passing.sh <<SCRIPT
source "$steps"
steps_begin
step quiet sh -c 'echo noise line; echo more noise >&2'
report figures sh -c 'echo figure 42; echo context >&2'
steps_end
SCRIPT
out=$(bash passing.sh) || fail "a passing run exited non-zero: $out"
grep -q 'build/test-log/' <<<"$out" || fail "a passing run does not name its log: $out"
grep -q 'noise' <<<"$out" && fail "a step's output reached the terminal: $out"
grep -q '^figure 42$' <<<"$out" || fail "the figures are not printed at the end: $out"
grep -q 'context' <<<"$out" && fail "a report step's standard error reached the terminal: $out"
grep -q 'more noise' build/test-log/01-quiet.log || fail "the log lacks the step's output"

cat >failing.sh <<SCRIPT
source "$steps"
steps_begin
step first true
step broken sh -c 'echo the cause of it; exit 3'
step never touch never-ran
steps_end
SCRIPT
status=0
out=$(bash failing.sh) || status=$?
[ "$status" -ne 0 ] || fail "a failing step left the run's exit code 0: $out"
grep -q 'broken.*FAILED' <<<"$out" || fail "the failing step is not marked: $out"
grep -q 'build/test-log/02-broken.log' <<<"$out" || fail "the failing step does not name its log: $out"
grep -q 'the cause of it' build/test-log/02-broken.log || fail "the log lacks the failing output"
[ ! -e never-ran ] || fail "a step after the failing one ran"
echo "steps_test: ok"
