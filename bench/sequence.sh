#!/usr/bin/env bash
# A continued sequence ("Continue reading next spectrum") over 10,000 datasets, driven through the main window
# headless (bench/sequence_memory.cpp): every dataset becomes a run that is drawn in its plot window and
# autosaved. Reports the time taken and the peak resident memory, which must stay under 300 MB.
# Usage: bash bench/sequence.sh [DATASETS] [LIMIT_MB]   (the database and the autosave file go to /tmp)
set -euo pipefail
cd "$(dirname "$0")/.."

datasets=${1:-10000}
limit_mb=${2:-300}
build=build/bench
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMARINE_WERROR=ON >/dev/null
cmake --build "$build" -j 2 --target velmarine-cli velmarine_sequence_bench

work=$(mktemp -d /tmp/velmarine-sequence-XXXXXX)
trap 'rm -rf "$work"' EXIT
"$build/src/cli/velmarine-cli" make-sample "$work/vemdb.fit" "$datasets" --seed 1 >/dev/null
echo "=== a continued sequence over $datasets datasets"
report=$(QT_QPA_PLATFORM=offscreen "$build/bench/velmarine_sequence_bench" "$work/vemdb.fit" "$work" 2>"$work/boxes.log")
echo "$report"
echo "autosave file: $(du -h "$work"/ZAutosave_*.vlm | cut -f1)"
peak=$(awk -F': ' '/^peak RSS MB/ {print $2}' <<<"$report")
if awk -v p="$peak" -v l="$limit_mb" 'BEGIN {exit !(p < l)}'; then
  echo "PASS: peak RSS $peak MB < $limit_mb MB"
else
  echo "FAIL: peak RSS $peak MB >= $limit_mb MB"
  exit 1
fi
