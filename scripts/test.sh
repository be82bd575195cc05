#!/usr/bin/env bash
# Builds Velmarine twice and runs every test in both: an optimised build with warnings as errors, and an
# AddressSanitizer + UndefinedBehaviorSanitizer build; then the Qt-free core and its tests for 64-bit Windows
# (mingw-w64), run under wine64; then the static checks (clang-tidy, cppcheck) over src/.
# Installs what is missing first.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)

for preset in release asan; do
  echo "=== $preset build ==="
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  echo "=== $preset tests ==="
  ctest --preset "$preset" -j "$jobs"
done

# No display and a private wine prefix under build/ (the test preset sets both): works as root in CI.
echo "=== windows-core build (mingw-w64) ==="
cmake --preset windows-core >/dev/null
cmake --build --preset windows-core -j "$jobs"
echo "=== windows-core tests (wine64) ==="
ctest --preset windows-core -j "$jobs"

bash scripts/static-checks.sh build/release
