#!/usr/bin/env bash
# Runs a Windows test program under wine64 with a prefix of its own inside the build tree.
set -eu
wine=${QIM_WINE:-/usr/lib/wine/wine64}
build=${QIM_WINE_BUILD_DIR:-$PWD}
while [ ! -f "$build/CMakeCache.txt" ] && [ "$build" != / ]; do build=$(dirname "$build"); done
export WINEPREFIX="$build/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# The test run's own X display (wine-display.sh), so that windows open the same way on every machine.
if [ -f "$build/xvfb/pid" ] && kill -0 "$(cat "$build/xvfb/pid")" 2>/dev/null && grep -q '[0-9]' "$build/xvfb/display"; then
  export DISPLAY=":$(head -n 1 "$build/xvfb/display")"
fi
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  # Two tests starting at once must not both create the prefix.
  exec 9>"$build/wineprefix.lock"
  flock 9
  [ -f "$WINEPREFIX/system.reg" ] || "$wine" wineboot --init >/dev/null 2>&1 || true
  flock -u 9
fi
exec "$wine" "$@"
