#!/usr/bin/env bash
# Measures the database overview on a database of 1,000,000 datasets (about 1.2 GB, in the page cache) side by
# side with `cat DB > /dev/null`: the overview window filling in (bench/overview_window.cpp: the time until every
# dataset is in, the longest event-loop stall meanwhile, its paints, peak memory), and the two commands over the
# same scan, `velmarine-cli summary` and `velmarine-cli overview`. The machine's load is printed before and after.
# Usage: bash bench/overview.sh [ROWS]   (the database is made in /tmp and deleted afterwards;
#        BUILD=build/release reuses an existing build instead of making build/bench)
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/common.sh

rows=${1:-1000000}
build=${BUILD:-build/bench}
bench_build "$build" velmarine-cli overview_window
cli=$build/src/cli/velmarine-cli
window=$build/bench/overview_window
bench_measuring_tools

db=$(mktemp /tmp/velmarine-overview-XXXXXX.fit)
results=$(mktemp /tmp/velmarine-overview-XXXXXX.json)
out=$(mktemp -d /tmp/velmarine-overview-XXXXXX)
trap 'rm -rf "$db" "$results" "$out"' EXIT
echo "=== load before: $(uptime)"
bench_sample_database "$cli" "$db" "$rows"

echo "=== the summary has a line per dataset"
"$cli" summary "$db" -o "$out/summary.csv"
lines=$(wc -l <"$out/summary.csv")
echo "$lines lines"
[ "$lines" -eq $((rows + 1)) ] || { echo "MISMATCH: expected $((rows + 1)) lines"; exit 1; }

echo "=== side by side"
export QT_QPA_PLATFORM=offscreen
hyperfine --warmup 1 --runs 5 --export-json "$results" \
  -n cat "cat $db > /dev/null" \
  -n overview-window "$window $db" \
  -n cli-overview "$cli overview $db -o $out/overview.png" \
  -n cli-summary "$cli summary $db -o $out/summary.csv"
python3 - "$results" "$(stat -c %s "$db")" <<'PY'
import json, sys
data = {r["command"]: r for r in json.load(open(sys.argv[1]))["results"]}
size = int(sys.argv[2])
for name, r in data.items():
    print(f"{name:16s} median {r['median']:.3f} s  {size / r['median'] / 1e9:.2f} GB/s  "
          f"(user {r['user']:.3f} s, system {r['system']:.3f} s)")
cat = data["cat"]["median"]
for name in ("overview-window", "cli-overview", "cli-summary"):
    print(f"{name} time / cat time: {data[name]['median'] / cat:.2f} (overview needs <= 1.5)")
PY

echo "=== the window filling in: longest event-loop stall (needs < 50 ms) and peak memory (needs < 128 MB)"
for run in 1 2 3; do
  "$window" "$db" 2>/dev/null
done
/usr/bin/time -v "$cli" overview "$db" -o "$out/overview.png" 2>&1 >/dev/null | grep -E "Maximum resident|Elapsed"
echo "=== load after: $(uptime)"
