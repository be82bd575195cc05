# Shared by the benchmark scripts (sourced from the source tree's top): the build, the measuring tools, a
# sample database in the page cache.

# Configures an optimised build with debug information in $1 unless one is there already (so that
# BUILD=build/release reuses that build as it is), then builds the targets named after it.
bench_build() {
  local build=$1
  shift
  if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMARINE_WERROR=ON >/dev/null
  fi
  cmake --build "$build" -j 2 --target "$@"
}

# Measuring tools only: hyperfine times the commands, GNU time reads the peak memory.
bench_measuring_tools() {
  if ! command -v hyperfine >/dev/null || [ ! -x /usr/bin/time ]; then
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" apt-get install -y -qq --no-install-recommends hyperfine time >/dev/null
  fi
}

# Makes a sample database of $3 datasets at $2 with the command line $1, and reads it into the page cache.
bench_sample_database() {
  local cli=$1 db=$2 rows=$3
  echo "=== making $rows datasets in $db"
  "$cli" make-sample "$db" "$rows" --seed 1
  ls -l "$db"
  cat "$db" >/dev/null
}
