#!/usr/bin/env bash
# Builds Velmarine and shows the bundled sample database: its summary and first dataset.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target velmarine-cli velmarine
cli=build/release/src/cli/velmarine-cli
"$cli" info examples/vemdb_sample.fit
"$cli" dataset examples/vemdb_sample.fit 1
