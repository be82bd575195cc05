#!/usr/bin/env bash
# Plots per second of `velmarine-cli plot` drawing 100 datasets of a large database into PNG files, at 1600 x 1000
# and at a new plot window's plot box (489 x 249), side by side with matplotlib (Agg, Debian's python3-matplotlib)
# drawing one 64-point spectrum with axes, grid, title and a three-line table into 100 PNG files of the same size.
# Both are timed as whole processes (start-up, imports and all), ROUNDS times each, alternately; the best round
# counts. Wall-clock and CPU (user + system) rates are both shown: velmarine-cli draws on every processor, so its
# wall-clock rate is the one a user sees, while on a shared machine the CPU rates are the steadier comparison.
#
# usage: bench/plot_speed.sh [BUILD_DIR]    (default build/release, built here if needed)
#        SIZES="1600x1000 489x249" ROUNDS=3 PLOTS=100 to change what is run
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build/release}
rounds=${ROUNDS:-3}
plots=${PLOTS:-100}
sizes=${SIZES:-1600x1000 489x249}
# Debian's interpreter, with Debian's matplotlib (not whatever python3 comes first on the PATH).
python=/usr/bin/python3

if ! "$python" -c 'import matplotlib' 2>/dev/null; then
  sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends python3-matplotlib >/dev/null
fi

if [ ! -x "$build/src/cli/velmarine-cli" ]; then
  cmake --preset release >/dev/null
  cmake --build "$build" --target velmarine-cli -j "$(nproc)"
fi
cli=$build/src/cli/velmarine-cli

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$cli" make-sample "$work/large.fit" 50000 --seed 1 >/dev/null
"$cli" dataset "$work/large.fit" 1 --json > "$work/spectrum.json" 2>/dev/null
datasets=$(seq 1 "$plots")

# Prints "wall cpu" seconds of one command (bash's own timing: real, then user + system of it and its children).
timed() {
  local TIMEFORMAT='%R %U %S' times
  times=$( { time "$@" >/dev/null 2>&1; } 2>&1 )
  awk -v t="$times" 'BEGIN { split(t, v, " "); print v[1], v[2] + v[3] }'
}
max() { awk -v a="$1" -v b="$2" 'BEGIN { print (a > b) ? a : b }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { print a / b }'; }
rate() { awk -v n="$plots" -v s="$1" 'BEGIN { print n / s }'; }

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg), $(nproc) processors"
for size in $sizes; do
  best_v_wall=0 best_v_cpu=0 best_m_wall=0 best_m_cpu=0
  for round in $(seq 1 "$rounds"); do
    rm -rf "$work/v" "$work/m"; mkdir -p "$work/v"
    # shellcheck disable=SC2086
    read -r wall cpu < <(timed "$cli" plot "$work/large.fit" $datasets -o "$work/v/plot.png" --size "$size")
    [ "$(ls "$work/v" | wc -l)" -eq "$plots" ] || { echo "velmarine-cli did not write $plots files" >&2; exit 1; }
    v_wall=$(rate "$wall") v_cpu=$(rate "$cpu")

    read -r wall cpu < <(timed "$python" bench/plot_matplotlib.py "$work/spectrum.json" "$work/m" "$plots" "$size")
    [ "$(ls "$work/m" | wc -l)" -eq "$plots" ] || { echo "matplotlib did not write $plots files" >&2; exit 1; }
    m_wall=$(rate "$wall") m_cpu=$(rate "$cpu")
    printf '%s round %d: velmarine %.1f plots/s (%.1f per CPU second), matplotlib %.2f plots/s (%.2f per CPU second)\n' \
      "$size" "$round" "$v_wall" "$v_cpu" "$m_wall" "$m_cpu"
    best_v_wall=$(max "$v_wall" "$best_v_wall"); best_v_cpu=$(max "$v_cpu" "$best_v_cpu")
    best_m_wall=$(max "$m_wall" "$best_m_wall"); best_m_cpu=$(max "$m_cpu" "$best_m_cpu")
  done
  target=100
  [ "$size" = 489x249 ] || target=30
  printf '%s best: velmarine %.1f plots/s, matplotlib %.2f plots/s: %.1f times (target %d)\n' \
    "$size" "$best_v_wall" "$best_m_wall" "$(ratio "$best_v_wall" "$best_m_wall")" "$target"
  printf '%s best per CPU second: velmarine %.1f, matplotlib %.2f: %.1f times\n' \
    "$size" "$best_v_cpu" "$best_m_cpu" "$(ratio "$best_v_cpu" "$best_m_cpu")"
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
