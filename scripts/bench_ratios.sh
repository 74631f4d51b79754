#!/usr/bin/env bash
# The engine's time as a multiple of the floor's, each workload measured in the same run of
# bench_floor (medians of six repetitions), and the optimised 360-row schedule's own time. CPU
# time, not wall time: on a machine shared with other work the wall clock also counts the time
# other processes held the core. Usage: scripts/bench_ratios.sh [build folder]
set -euo pipefail
build=${1:-build}
"$build/bench/bench_floor" --benchmark_repetitions=6 --benchmark_report_aggregates_only=true \
    --benchmark_time_unit=us 2>/dev/null |
    awk '
        $1 ~ /_median$/ {
            name = $1
            sub(/^BM_/, "", name)
            sub(/_median$/, "", name)
            cpu[name] = $4
        }
        END {
            split("Monthly Monthly Daily Daily RecalcMonthly Monthly RecalcDaily Daily " \
                  "AprMonthly AprMonthly AprDaily AprDaily", pairs, " ")
            printf "%-22s %12s %12s %7s\n", "workload", "engine us", "floor us", "ratio"
            for (p = 1; p <= 12; p += 2) {
                engine = cpu["Engine" pairs[p]]
                floor_ = cpu["Floor" pairs[p + 1]]
                printf "%-22s %12.1f %12.1f %6.2fx\n", pairs[p], engine, floor_, engine / floor_
            }
            printf "%-22s %12.1f %12s %7s\n", "Optimized (< 1000 us)", cpu["EngineOptimized"], \
                "-", "-"
        }'
