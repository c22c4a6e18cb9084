#!/usr/bin/env bash
# Sets the machine up and builds the modules for Linux and Windows.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup-debian.sh

for preset in linux windows; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
done
