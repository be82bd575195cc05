#!/usr/bin/env bash
# Fuzzes the file readers with libFuzzer (clang, AddressSanitizer + UndefinedBehaviorSanitizer).
#
#   bash scripts/fuzz.sh [SECONDS] [TARGET...]     TARGET: database, savefile, header (default: all, one by one)
#
# Each target starts from its seed corpus (tests/fuzz/corpus/TARGET) and grows a working corpus in the build
# directory. An input that makes a target fail is written to BUILD/artifacts/TARGET/; keep it as a regression
# case in tests/fuzz/regressions/TARGET/ once the fault is mended (the test suite replays that folder).
# BUILD is build/fuzz unless VELMARINE_FUZZ_BUILD says otherwise.
#
# Memory is a finding too: a run whose resident memory passes 256 MB, or a single allocation past 64 MB (no
# input up to the targets' lengths needs either), stops with the input that did it.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-600}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(database savefile header)
build=${VELMARINE_FUZZ_BUILD:-build/fuzz}

if [ ! -f "$build/CMakeCache.txt" ]; then
  CC=clang-14 CXX=clang++-14 cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVELMARINE_FUZZ=ON -DVELMARINE_BUILD_BENCH=OFF >/dev/null
fi
cmake --build "$build" --target "${targets[@]/#/fuzz_}"

for target in "${targets[@]}"; do
  case "$target" in
    database) max_len=16384 ;;  # a header of a few blocks and a few rows
    savefile) max_len=65536 ;;  # a few run blocks
    header) max_len=160 ;;      # a card, and a little more
    *) echo "unknown target: $target" >&2; exit 2 ;;
  esac
  corpus="$build/corpus/$target"
  artifacts="$build/artifacts/$target"
  mkdir -p "$corpus" "$artifacts"
  echo "=== fuzz_$target for ${seconds}s ==="
  "$build/tests/fuzz/targets/fuzz_$target" "$corpus" "tests/fuzz/corpus/$target" \
    -max_total_time="$seconds" -max_len="$max_len" -timeout=10 -rss_limit_mb=256 -malloc_limit_mb=64 \
    -artifact_prefix="$artifacts/" -print_final_stats=1
done
