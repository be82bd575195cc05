#!/usr/bin/env bash
# The viewer's latencies on its real windows, offscreen: start of the process to the start-up notice painted
# (RUNS starts, the median and the best shown), then a "<--Plot Data" click to the plot drawn and the autosave
# append synced (Google Benchmark, on the sample database).
#
# usage: bench/latency.sh [BUILD_DIR]    (default build/release, built here if needed)
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build/release}
runs=${RUNS:-15}
program=$build/bench/velmarine_latency
if [ ! -x "$program" ]; then
  cmake --preset release >/dev/null
  cmake --build "$build" --target velmarine_latency -j "$(nproc)"
fi
export QT_QPA_PLATFORM=offscreen

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg), $(nproc) processors"
for i in $(seq 1 "$runs"); do
  VELMARINE_T0_NS=$(date +%s%N) "$program" startup | awk '{ print $(NF - 1) }'
done | sort -n | awk '{ v[NR] = $1 } END { printf "start to start-up notice: median %.1f ms, best %.1f ms (%d starts; target 150)\n", v[int((NR + 1) / 2)], v[1], NR }'
"$program" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
