#!/usr/bin/env bash
# Sets the machine up, builds both platforms and the sanitizer builds, runs every test, then the fuzz targets.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup-debian.sh

# The Windows tests leave wine's server and services running; end them with the run.
stop_wine() {
  if [ -d build/windows/wineprefix ]; then
    WINEPREFIX="$PWD/build/windows/wineprefix" /usr/lib/wine/wineserver64 -k 2>/dev/null || true
  fi
}
trap stop_wine EXIT

for preset in linux windows sanitize tsan; do
  echo "== $preset"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
  ctest --preset "$preset"
done

echo "== fuzz"
bash tools/fuzz.sh
