#!/usr/bin/env bash
# Builds Velmarine and starts the viewer on the bundled sample database. Without a display it says so and
# draws the sample's first dataset to a PNG with velmarine-cli instead.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target velmarine-cli velmarine
sample=examples/vemdb_sample.fit

if [ "$(uname)" = Darwin ] || [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  # The autosave file of this start goes to the current directory (the project's root).
  exec build/release/src/app/velmarine "$sample"
fi

png=build/release/vemdb_sample_dataset1.png
echo "No display is available (neither DISPLAY nor WAYLAND_DISPLAY is set): the viewer cannot show its windows."
build/release/src/cli/velmarine-cli plot "$sample" 1 -o "$png"
echo "Instead, the first dataset of $sample is drawn in $png"
