#!/usr/bin/env bash
# run_fuzz.sh <build folder> <seconds>: writes the seed corpora, then runs every fuzz target of
# the build for the given seconds on its corpus (<build>/corpus/<target>, kept between runs).
# A crash, leak, sanitizer report or hang leaves its input in <build>/findings and fails the run.
set -uo pipefail
export UBSAN_OPTIONS=print_stacktrace=1 ASAN_OPTIONS=detect_leaks=1

build=$1
seconds=$2
seeds=$build/seeds
findings=$build/findings
rm -rf "$seeds"
mkdir -p "$findings"
"$build/fuzz/fuzz_seed_writer" "$seeds" || exit 1

failed=()
for target in "$build"/fuzz/fuzz_*; do
    name=${target##*/fuzz_}
    [[ "$name" == seed_writer ]] && continue
    corpus=$build/corpus/$name
    mkdir -p "$corpus"
    log=$findings/$name.log
    echo "== $name (${seconds}s)"
    if "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="$findings/$name-" -print_final_stats=1 \
        "$corpus" "$seeds/$name" >"$log" 2>&1; then
        grep -E '^stat::number_of_executed_units|^stat::average_exec_per_sec' "$log"
    else
        echo "FINDING in $name: see $log"
        failed+=("$name")
    fi
done

if [[ ${#failed[@]} -gt 0 ]]; then
    echo "fuzz targets with findings: ${failed[*]}"
    exit 1
fi
echo "no findings"
