#!/usr/bin/env bash
# Sets up, builds and runs a program against its demo table.
# Usage: scripts/demo.sh [PROGRAM] [frame options...]
#   scripts/demo.sh                                  the platform demo in a window
#   scripts/demo.sh --offscreen --screenshot out.png the same, headless, to a picture
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh release >/dev/null
program=platform_demo
if [[ $# -gt 0 && "$1" != --* ]]; then
  program=$1
  shift
fi
binary=$(find build/release/bin -maxdepth 1 -type f \( -name "$program" -o -name "$program.exe" \) -perm -u+x | head -n 1)
[[ -n "$binary" ]] || { echo "no program named $program" >&2; exit 1; }
exec "$binary" "$@"
