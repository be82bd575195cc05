#!/usr/bin/env bash
# Plots per second of `velmarine-cli plot` over the first 1,000 datasets of a large database (one process, PNG
# files of a new plot window's plot box, 489 x 249), side by side with matplotlib (Agg, Debian's
# python3-matplotlib) drawing one 64-point spectrum with axes, grid, title and a three-line table into PNG files
# of the same size. Each is run ROUNDS times, alternately; the best round of each counts. Wall-clock and CPU
# (user + system) rates are both shown, since the machine may be shared.
#
# usage: bench/plot_speed.sh [BUILD_DIR]    (default build/release, built here if needed)
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build/release}
rounds=${ROUNDS:-3}
plots=1000
mpl_plots=${MPL_PLOTS:-100}
size=489x249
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

# Prints "wall cpu" seconds of one command (bash's own timing: real, then user + system).
timed() {
  local TIMEFORMAT='%R %U %S' times
  times=$( { time "$@" >/dev/null 2>&1; } 2>&1 )
  awk -v t="$times" 'BEGIN { split(t, v, " "); print v[1], v[2] + v[3] }'
}

best_v_wall=0 best_v_cpu=0 best_m_wall=0 best_m_cpu=0
for round in $(seq 1 "$rounds"); do
  rm -rf "$work/v" "$work/m"; mkdir -p "$work/v"
  # shellcheck disable=SC2086
  read -r wall cpu < <(timed "$cli" plot "$work/large.fit" $datasets -o "$work/v/plot.png" --size "$size")
  [ "$(ls "$work/v" | wc -l)" -eq "$plots" ] || { echo "velmarine-cli did not write $plots files" >&2; exit 1; }
  read -r v_wall v_cpu < <(awk -v n="$plots" -v w="$wall" -v c="$cpu" 'BEGIN { print n / w, n / c }')

  read -r m_wall m_cpu < <("$python" bench/plot_matplotlib.py "$work/spectrum.json" "$work/m" "$mpl_plots" "$size")
  printf 'round %d: velmarine %.1f plots/s (%.1f per CPU second), matplotlib %.2f plots/s (%.2f per CPU second)\n' \
    "$round" "$v_wall" "$v_cpu" "$m_wall" "$m_cpu"
  max() { awk -v a="$1" -v b="$2" 'BEGIN { print (a > b) ? a : b }'; }
  best_v_wall=$(max "$v_wall" "$best_v_wall"); best_v_cpu=$(max "$v_cpu" "$best_v_cpu")
  best_m_wall=$(max "$m_wall" "$best_m_wall"); best_m_cpu=$(max "$m_cpu" "$best_m_cpu")
done

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { print a / b }'; }
printf 'best: velmarine %.1f plots/s, matplotlib %.2f plots/s: %.1f times (target 20)\n' \
  "$best_v_wall" "$best_m_wall" "$(ratio "$best_v_wall" "$best_m_wall")"
printf 'best per CPU second: velmarine %.1f, matplotlib %.2f: %.1f times\n' \
  "$best_v_cpu" "$best_m_cpu" "$(ratio "$best_v_cpu" "$best_m_cpu")"
