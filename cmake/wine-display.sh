#!/usr/bin/env bash
# Starts or stops the X display that the Windows tests' windows live on: one Xvfb per build tree, on a free
# display number, which wine-run.sh hands to every wine process of the run.
#   wine-display.sh start <build dir>   |   wine-display.sh stop <build dir>
set -eu
action=$1
build=$2
dir="$build/xvfb"
wineserver=${QIM_WINESERVER:-/usr/lib/wine/wineserver64}

stop_server() {
  if [ -f "$dir/pid" ]; then
    kill "$(cat "$dir/pid")" 2>/dev/null || true
    rm -f "$dir/pid"
  fi
  rm -f "$dir/display"
}

# Wine's desktop binds to the display it first met: end the prefix's wine before its display changes.
WINEPREFIX="$build/wineprefix" "$wineserver" -k 2>/dev/null || true

case "$action" in
start)
  mkdir -p "$dir"
  stop_server
  # -displayfd picks a free display and writes its number once the server accepts clients.
  setsid Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$dir/display" </dev/null >"$dir/xvfb.log" 2>&1 &
  echo $! >"$dir/pid"
  for _ in $(seq 100); do
    if grep -q '[0-9]' "$dir/display" 2>/dev/null; then
      echo "X display :$(head -n 1 "$dir/display")"
      exit 0
    fi
    kill -0 "$(cat "$dir/pid")" 2>/dev/null || break
    sleep 0.1
  done
  echo "Xvfb did not start:" >&2
  cat "$dir/xvfb.log" >&2
  stop_server
  exit 1
  ;;
stop)
  stop_server
  ;;
*)
  echo "usage: $0 start|stop <build dir>" >&2
  exit 2
  ;;
esac
