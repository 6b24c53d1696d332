#!/usr/bin/env bash
# Sets up and runs every test in the sanitizer build and in the release build (behaviour that depends on
# the build shows before it lands), and every fuzz target briefly over its corpus. Prints the time each
# stage took.
set -euo pipefail
cd "$(dirname "$0")/.."

stage() {
  local name=$1 start=$SECONDS
  shift
  echo "=== $name"
  "$@"
  echo "=== $name took $((SECONDS - start)) s"
}

stage "sanitizer build" scripts/setup.sh debug
stage "sanitizer tests" ctest --preset debug
stage "fuzz targets" scripts/fuzz.sh --ci
stage "release build" scripts/setup.sh release
stage "release tests" ctest --preset release
