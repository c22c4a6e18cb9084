#!/usr/bin/env bash
# A real DAW's plug-in scanner (Ardour's VST 3 scanner) on the built bundle: it must load the module, find the
# one effect class and read its identity and buses as the DAW will list them.
# Usage: real_host_scan_test.sh SCANNER BUNDLE WORKDIR VENDOR_URL VENDOR_EMAIL
set -u
scanner=$1 bundle=$2 work=$3 url=$4 email=$5
rm -rf "$work" && mkdir -p "$work" || exit 1
failures=0

# contains FILE TEXT DESCRIPTION
contains() {
  grep -qF -- "$2" "$1" || { echo "FAIL: $3: no '$2' in"; cat "$1"; failures=$((failures + 1)); }
}

# The scanner's libraries sit beside it; its cache goes into the work folder, not the user's.
LD_LIBRARY_PATH="$(dirname "$scanner")${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}" HOME="$work" \
  XDG_CACHE_HOME="$work/cache" "$scanner" --force --verbose "$bundle" >"$work/out.txt" 2>&1
code=$?
# The scanner also exits 0 when it cannot load the module: its messages and its cache record decide.
[ "$code" = 0 ] || { echo "FAIL: the scanner exits $code"; cat "$work/out.txt"; failures=$((failures + 1)); }
if grep -q '\[ERROR\]' "$work/out.txt"; then
  echo "FAIL: the scanner reports an error"; cat "$work/out.txt"; failures=$((failures + 1))
fi
contains "$work/out.txt" "FactoryInfo: 'Harrowick' '$url' '$email'" "the factory information"
contains "$work/out.txt" "Class count: 1" "one class"
contains "$work/out.txt" "Class: 0 'Qim' 'Audio Module Class'" "the effect class"
contains "$work/out.txt" "Found Plugin: Qim" "the scanner accepts the plug-in"

# The record the DAW keeps: class ID (saved sessions refer to it), names, category, one stereo main bus each way.
records=("$work"/cache/*/vst/*.v3i)
if [ ${#records[@]} != 1 ] || [ ! -f "${records[0]}" ]; then
  echo "FAIL: the scanner writes one cache record, found: ${records[*]}"; failures=$((failures + 1))
else
  for attr in 'uid="F2AEE70D00DE4F4E4872307778617838"' 'name="Qim"' 'vendor="Harrowick"' 'category="Fx"' \
      'version="1.0.1"' "url=\"$url\"" "email=\"$email\"" 'n_inputs="2"' 'n_outputs="2"' 'n_aux_inputs="0"' \
      'n_aux_outputs="0"' 'n_midi_inputs="0"' 'n_midi_outputs="0"'; do
    contains "${records[0]}" "$attr" "the cache record"
  done
fi

[ $failures = 0 ] && echo "real host scan: all checks passed"
exit $((failures > 0))
