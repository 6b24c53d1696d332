#!/usr/bin/env bash
# Fuzz campaigns (libFuzzer, clang-14) of every decoder: each client's session target and the
# platform's table-file, picture and GBK text targets.
# Usage: scripts/fuzz.sh [TARGET] [SECONDS]   a campaign of every target (or TARGET, e.g. Corlith_fuzz)
#                                             for SECONDS each (default 60), on all cores but one
#        scripts/fuzz.sh --ci                 every target over its committed corpus and a bounded
#                                             number of new runs, as CI does
#        scripts/fuzz.sh --list               the targets
# A campaign keeps what it learns in build/fuzz/corpus/TARGET and writes a crash, sanitizer report, hang
# or out-of-memory input to build/fuzz/findings/; commit such an input to the target's corpus once it is
# fixed. The seed corpus of a target is listed in build/fuzz/fuzzers.txt.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh fuzz
build=build/fuzz
mkdir -p "$build/findings"
export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS="suppressions=$PWD/fuzz/lsan.supp"

# New inputs go to a scratch folder (the first one named), never into the committed seeds.
run_ci() {
  local name=$1 seeds=$2 runs=$3 scratch status
  scratch=$(mktemp -d)
  echo "--- $name: its corpus and $runs new runs"
  set +e
  (cd "$build/bin" && "./$name" -runs="$runs" -timeout=20 -rss_limit_mb=3072 \
    -artifact_prefix="$PWD/../findings/$name-" "$scratch" "$seeds") >"$scratch.log" 2>&1
  status=$?
  set -e
  grep -E '^(#[0-9]+\s+(INITED|DONE)|Done)' "$scratch.log" || true
  ((status == 0)) || tail -n 60 "$scratch.log"
  rm -rf "$scratch" "$scratch.log"
  return $status
}

campaign() {
  local name=$1 seeds=$2 seconds=$3 jobs
  jobs=$(($(nproc) > 1 ? $(nproc) - 1 : 1))
  mkdir -p "$build/corpus/$name"
  echo "--- $name: $seconds s on $jobs workers"
  (cd "$build/bin" && "./$name" -fork="$jobs" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=3072 \
    -ignore_crashes=0 -print_final_stats=1 -artifact_prefix="$PWD/../findings/$name-" \
    "$PWD/../corpus/$name" "$seeds")
}

case "${1:-}" in
--list) cut -d' ' -f1 "$build/fuzzers.txt" ;;
--ci)
  # Session targets start a table a run (some ten a second under the sanitizers); the others are cheap.
  failed=0
  while read -r name seeds; do
    runs=5000
    [[ "$seeds" == */games/* ]] && runs=30
    run_ci "$name" "$seeds" "$runs" || { echo "!!! $name found a fault"; failed=1; }
  done < "$build/fuzzers.txt"
  exit $failed
  ;;
*)
  target=${1:-}
  seconds=${2:-60}
  while read -r name seeds; do
    [[ -z "$target" || "$name" == "$target" ]] && campaign "$name" "$seeds" "$seconds"
  done < "$build/fuzzers.txt"
  ;;
esac
