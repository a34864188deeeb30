# The step runner of test.sh: each step's full output goes to its own log under
# $varnesk_log_dir, the terminal gets one line per step, and the first failing step names
# its log and stops the run. Sourced by test.sh and by its own test.

varnesk_log_dir=${varnesk_log_dir:-build/test-log}
varnesk_step_number=0

steps_begin() {
    rm -rf "$varnesk_log_dir"
    mkdir -p "$varnesk_log_dir"
    varnesk_step_number=0
    echo "test.sh: full output of each step in $varnesk_log_dir/"
}

# step NAME COMMAND [ARGS...]: runs one step, its output only in the log.
step() {
    _steps_run plain "$@"
}

# report NAME COMMAND [ARGS...]: a step whose standard output holds figures (benchmarks,
# timedemo); they are printed together by steps_end.
report() {
    _steps_run figures "$@"
}

_steps_run() {
    local kind=$1 name=$2
    shift 2
    varnesk_step_number=$((varnesk_step_number + 1))
    local log
    log=$(printf '%s/%02d-%s.log' "$varnesk_log_dir" "$varnesk_step_number" "$name")
    local start=$SECONDS status=0
    if [ "$kind" = figures ]; then
        { "$@" 2>>"$log" | tee -a "$log" >"$log.figures"; } || status=$?
    else
        "$@" >"$log" 2>&1 || status=$?
    fi
    local took=$((SECONDS - start))
    if [ "$status" -eq 0 ]; then
        printf '  %-28s ok      %5ds\n' "$name" "$took"
        return 0
    fi
    printf '  %-28s FAILED  %5ds\n' "$name" "$took"
    echo "test.sh: step '$name' failed (exit $status); its last lines:"
    tail -n 15 "$log" | sed 's/^/    /'
    echo "test.sh: full output in $log"
    exit 1
}

# Prints the figures of the report steps, then the closing line.
steps_end() {
    local figures
    for figures in "$varnesk_log_dir"/*.figures; do
        [ -e "$figures" ] || continue
        local name=${figures##*/}
        name=${name%.log.figures}
        echo "== ${name#??-}"
        cat "$figures"
        rm -f "$figures"
    done
    echo "test.sh: all steps passed; full output in $varnesk_log_dir/"
}
