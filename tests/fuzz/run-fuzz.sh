#!/usr/bin/env bash
# Runs fuzz targets built with libFuzzer (see `make fuzz`), each for
# FUZZ_SECONDS (default 60), FUZZ_JOBS (default 2) side by side.
#
#   tests/fuzz/run-fuzz.sh <build folder> [target...]
#
# Every target starts from a fresh copy of its seed corpus in
# <build>/corpus/<target>, where libFuzzer adds what it finds interesting;
# the repository is never written. Findings (crashes,
# oracle failures, leaks, inputs slower than 20 s) go to
# <build>/findings/<target>, which each run empties first; the log of a run
# is <build>/logs/<target>.log. The private HOME, TMPDIR and XDG folders of
# a target lie in <build>/tmp/<target>. Exits non-zero when anything was found.
set -euo pipefail

if [[ $# -lt 1 ]]; then
    echo "usage: $0 <build folder> [target...]" >&2
    exit 2
fi
build=$(cd "$1" && pwd)
shift
fuzz_source=$(cd "$(dirname "$0")" && pwd)
seconds=${FUZZ_SECONDS:-60}
jobs=${FUZZ_JOBS:-2}

targets=("$@")
if [[ ${#targets[@]} -eq 0 ]]; then
    for source in "$fuzz_source"/targets/*.cpp; do
        targets+=("$(basename "$source" .cpp)")
    done
fi

run_target() {
    local target=$1
    local program="$build/tests/fuzz/fuzz_$target"
    local corpus="$build/corpus/$target"
    local findings="$build/findings/$target"
    local private="$build/tmp/$target"
    local log="$build/logs/$target.log"
    if [[ ! -x $program ]]; then
        echo "$target: no program $program" >&2
        return 1
    fi
    rm -rf "$corpus" "$findings" "$private"
    mkdir -p "$corpus" "$findings" "$private" "$build/logs"
    cp "$fuzz_source/corpus/$target"/* "$corpus"/

    local status=0
    (cd "$private" && TAVLO_TEST_TMP_BASE="$private" QT_QPA_PLATFORM=offscreen \
        "$program" -max_total_time="$seconds" -timeout=20 -print_final_stats=1 \
        -artifact_prefix="$findings/" "$corpus") >"$log" 2>&1 || status=$?

    local done_line rate found
    done_line=$(grep -E '^#[0-9]+[[:space:]]+DONE' "$log" | tail -n 1 || true)
    rate=$(sed -n 's/^stat::average_exec_per_sec:[[:space:]]*//p' "$log" | tail -n 1)
    found=$(find "$findings" -type f | wc -l)
    printf '%-16s exit %s, %s execs/s, %s finding(s); %s\n' "$target" "$status" "${rate:-?}" "$found" \
        "${done_line:-see $log}"
    [[ $status -eq 0 && $found -eq 0 ]]
}

export build fuzz_source seconds
export -f run_target
echo "Fuzzing ${#targets[@]} target(s) for $seconds s each, $jobs at a time; logs in $build/logs"
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_target "$1"' _ {}
