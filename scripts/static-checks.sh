#!/usr/bin/env bash
# clang-tidy (checks in .clang-tidy) and cppcheck over src/; fails on any finding.
#
#   bash scripts/static-checks.sh [BUILD]     BUILD: a configured and built tree with compile_commands.json
#                                              (default build/release; built first so Qt's generated files exist)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
jobs=$(nproc)

if [ ! -f "$build/compile_commands.json" ]; then
  echo "static-checks: $build/compile_commands.json not found; configure and build $build first" >&2
  exit 2
fi

echo "=== clang-tidy ==="
# Only our sources: Qt's generated files and the tests are left to the compiler's warnings.
run-clang-tidy -quiet -j "$jobs" -p "$build" "$PWD/src/.*\.cpp$" >"$build/clang-tidy.log" 2>&1 || {
  grep -E 'warning:|error:' "$build/clang-tidy.log" | sort -u >&2
  echo "clang-tidy found the faults above (full log: $build/clang-tidy.log)" >&2
  exit 1
}

echo "=== cppcheck ==="
# Warnings, performance and portability; its style family is taste (prefer an algorithm to a loop), not faults.
cppcheck src --std=c++20 -I src --library=qt --enable=warning,performance,portability \
  --suppress=missingIncludeSystem --suppress=missingInclude --inline-suppr --quiet --error-exitcode=1 -j "$jobs" \
  --template='{file}:{line}: {severity}: {message} [{id}]'
echo "static checks clean"
