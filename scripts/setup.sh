#!/usr/bin/env bash
# Installs the Debian packages the build needs (only those missing), then configures and builds.
# Usage: scripts/setup.sh [debug|release|fuzz] [TARGET...]   (default: debug, everything)
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-debug}
shift || true
targets=("$@")

echo "== Checking the Debian packages the build needs (scripts/packages.txt)"
missing=()
while read -r package; do
  [[ -z "$package" || "$package" == \#* ]] && continue
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done < scripts/packages.txt

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo=()
  [[ $(id -u) -eq 0 ]] || sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

echo "== Configuring the $preset build (build/$preset)"
cmake --preset "$preset" >/dev/null
if ((${#targets[@]})); then
  echo "== Building ${targets[*]} ($preset)"
  cmake --build --preset "$preset" --target "${targets[@]}"
else
  echo "== Building everything ($preset)"
  cmake --build --preset "$preset"
fi
