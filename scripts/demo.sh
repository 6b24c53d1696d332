#!/usr/bin/env bash
# Sets up, builds and runs a program of the release build.
# Usage: scripts/demo.sh [PROGRAM] [frame options...]
#   scripts/demo.sh                                              Corlith at its demo table, in a window
#   scripts/demo.sh --offscreen --screenshot out.png --at 18000  the same, headless, to a picture
#   scripts/demo.sh CLIENT [options]                             a client at its demo table, CLIENT.table
#   scripts/demo.sh Dara --offscreen --screenshot out.png --at 20000   an OpenGL client headless (xvfb-run)
#   scripts/demo.sh platform_demo                                the platform demo
set -euo pipefail
cd "$(dirname "$0")/.."
bin=build/release/bin
if [[ $# -eq 0 || "$1" == --* ]]; then
  set -- Corlith "$@"
fi
program=$1
shift
# Only what the program needs is built: the program, its art and the splash program beside it.
scripts/setup.sh release "$program"
# A client with a demo table beside it plays that table unless another is given.
if [[ -f "$bin/$program.table" && " $* " != *" --table "* ]]; then
  set -- --table "$bin/$program.table" "$@"
fi
binary=$(find "$bin" -maxdepth 1 -type f \( -name "$program" -o -name "$program.exe" \) -perm -u+x | head -n 1)
[[ -n "$binary" ]] || { echo "no program named $program" >&2; exit 1; }
# A program runs in its own folder: the files it is given are named from here.
arguments=()
while [[ $# -gt 0 ]]; do
  arguments+=("$1")
  if [[ ("$1" == --table || "$1" == --screenshot) && $# -gt 1 ]]; then
    arguments+=("$(realpath -m "$2")")
    shift
  fi
  shift
done
# A client that draws with OpenGL (one with OpenGL tests) runs headless on a virtual display: Qt's
# offscreen platform has no OpenGL.
if [[ " ${arguments[*]} " == *" --offscreen "* || " ${arguments[*]} " == *" --screenshot "* ]] &&
  grep -q GL_TESTS "games/$program/CMakeLists.txt" 2>/dev/null; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" env QT_QPA_PLATFORM=xcb "$binary" "${arguments[@]}"
fi
exec "$binary" "${arguments[@]}"
