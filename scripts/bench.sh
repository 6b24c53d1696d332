#!/usr/bin/env bash
# Builds the release benchmarks and runs every *_bench program, printing one table of the results.
# Usage: scripts/bench.sh [benchmark options...]   (for example --benchmark_filter=Paint)
# BENCH_CPU=N pins the programs to one core (taskset); ORVANTA_BENCH_BUILD names another configured
# release folder than build/release.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${ORVANTA_BENCH_BUILD:-build/release}

if [[ -z ${ORVANTA_BENCH_BUILD:-} ]]; then
  echo "Configuring the release build in $build"
  cmake --preset release >/dev/null
fi
mapfile -t targets < <(cmake --build "$build" --target help | sed -n 's/^\([A-Za-z0-9_]*_bench\):.*/\1/p')
if ((${#targets[@]} == 0)); then
  echo "No benchmark programs in $build" >&2
  exit 1
fi
echo "Building ${targets[*]}"
cmake --build "$build" --target "${targets[@]}"

pin=()
[[ -n ${BENCH_CPU:-} ]] && pin=(taskset -c "$BENCH_CPU")
results=$(mktemp)
trap 'rm -f "$results"' EXIT
for program in "$build"/bin/*_bench; do
  name=$(basename "$program")
  echo "Running $name" >&2
  # A client that draws with OpenGL (one with OpenGL tests) measures on a virtual display.
  display=()
  grep -q GL_TESTS "games/${name%_bench}/CMakeLists.txt" 2>/dev/null &&
    display=(xvfb-run -a -s "-screen 0 1280x1024x24" env QT_QPA_PLATFORM=xcb)
  "${pin[@]}" "${display[@]}" "$program" --benchmark_format=csv "$@" 2>/dev/null | sed -n '/^name,/,$p' |
    tail -n +2 >>"$results"
done

# CSV: name,iterations,real_time,cpu_time,time_unit,...; the name is quoted.
printf '%-48s %16s %12s\n' "benchmark" "time" "iterations"
awk -F, '{
  name = $1; gsub(/"/, "", name)
  scale = ($5 == "ns") ? 0.001 : ($5 == "ms") ? 1000 : ($5 == "s") ? 1e6 : 1
  printf "%-48s %13.2f us %12d\n", name, $3 * scale, $2
}' "$results"
