#!/usr/bin/env bash
# Measures `velmarine-cli scan` on a database of 1,000,000 datasets (about 1.2 GB, in the page cache) side by
# side with `cat DB > /dev/null` and with the CFITSIO yardstick (bench/cfitsio_scan.cpp), checks that the scan
# and the yardstick agree, reports the scan's peak memory and runs the navigation micro-benchmarks.
# Usage: bash bench/scan.sh [ROWS]   (the database is made in /tmp and deleted afterwards)
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/common.sh

rows=${1:-1000000}
build=build/bench
bench_build "$build" velmarine-cli cfitsio_scan velmarine_bench
cli=$build/src/cli/velmarine-cli
yardstick=$build/bench/cfitsio_scan
bench_measuring_tools

db=$(mktemp /tmp/velmarine-scan-XXXXXX.fit)
results=$(mktemp /tmp/velmarine-scan-XXXXXX.json)
trap 'rm -f "$db" "$results"' EXIT
bench_sample_database "$cli" "$db" "$rows"

echo "=== the scan and the yardstick agree"
ours=$("$cli" scan "$db")
theirs=$("$yardstick" "$db")
echo "$ours"
if [ "$ours" != "$theirs" ]; then
  echo "MISMATCH: cfitsio_scan printed"; echo "$theirs"; exit 1
fi

echo "=== side by side"
hyperfine --warmup 2 --runs 10 --export-json "$results" \
  -n cat "cat $db > /dev/null" \
  -n velmarine-cli "$cli scan $db" \
  -n cfitsio "$yardstick $db"
python3 - "$results" "$(stat -c %s "$db")" <<'PY'
import json, sys
data = {r["command"]: r for r in json.load(open(sys.argv[1]))["results"]}
size = int(sys.argv[2])
for name, r in data.items():
    print(f"{name:14s} median {r['median']:.3f} s  {size / r['median'] / 1e9:.2f} GB/s")
cat, ours, cfitsio = data["cat"]["median"], data["velmarine-cli"]["median"], data["cfitsio"]["median"]
print(f"scan throughput / cat throughput:     {cat / ours:.2f} (needs >= 0.4)")
print(f"scan throughput / cfitsio throughput: {cfitsio / ours:.2f} (needs >= 1)")
PY

echo "=== peak memory of the scan"
/usr/bin/time -v "$cli" scan "$db" 2>&1 >/dev/null | grep -E "Maximum resident|Elapsed"

echo "=== navigation steps (Google Benchmark)"
"$build/bench/velmarine_bench" --benchmark_filter='Navigation|Row'
