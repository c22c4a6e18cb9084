#!/usr/bin/env bash
# qimhost through the built bundle: each command, its exit codes for bad input, and a state round trip.
# Usage: qimhost_test.sh QIMHOST BUNDLE SOX WORKDIR
set -u
qimhost=$1 bundle=$2 sox=$3 work=$4
expected_info="$(cd "$(dirname "$0")" && pwd)/qimhost_info.txt"
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1
failures=0

# expect CODE DESCRIPTION COMMAND...: the command must exit with CODE.
expect() {
  local code=$1 what=$2
  shift 2
  "$@" >out.txt 2>err.txt
  local got=$?
  if [ "$got" != "$code" ]; then
    echo "FAIL: $what: exit $got, expected $code"; cat out.txt err.txt
    failures=$((failures + 1))
  fi
}
# contains FILE TEXT DESCRIPTION
contains() {
  grep -qF -- "$2" "$1" || { echo "FAIL: $3: no \"$2\" in"; cat "$1"; failures=$((failures + 1)); }
}

"$sox" -n -r 44100 -c 2 -b 16 in.wav synth 0.5 sawtooth 110 sawtooth 165 gain -8 || exit 1
"$sox" -n -r 48000 -c 1 -e floating-point -b 32 mono.wav synth 0.5 whitenoise gain -6 || exit 1
"$sox" -n -r 48000 -c 3 -b 16 three.wav synth 0.1 sine 440 gain -3 || exit 1

# What a host reads about the module, whole: after the module's path, every line as expected.
expect 0 "info" "$qimhost" info "$bundle"
head -n 1 out.txt | grep -q '^Module      .' || { echo "FAIL: info starts with the module"; failures=$((failures + 1)); }
tail -n +2 out.txt | diff -u "$expected_info" - || { echo "FAIL: info differs from $expected_info"; failures=$((failures + 1)); }

expect 0 "render with a ramp" "$qimhost" render "$bundle" in.wav out.wav --param Type=1 --ramp Cutoff=200:8000
expect 0 "render 64-bit mono to stereo" "$qimhost" render "$bundle" mono.wav stereo.flac --bits 64 --stereo --block 100
"$sox" --i -c stereo.flac | grep -qx 2 || { echo "FAIL: --stereo writes two channels"; failures=$((failures + 1)); }
"$sox" --i -s stereo.flac | grep -qx 24000 || { echo "FAIL: the whole file is rendered"; failures=$((failures + 1)); }
expect 0 "render stereo as mono" "$qimhost" render "$bundle" in.wav mono-out.wav --mono --norm 0=0.25

# The same settings give the same output whatever the block size.
expect 0 "render in blocks of 7" "$qimhost" render "$bundle" in.wav b7.wav --block 7 --param Cutoff=3000
expect 0 "render in blocks of 4096" "$qimhost" render "$bundle" in.wav b4096.wav --block 4096 --param Cutoff=3000
cmp -s b7.wav b4096.wav || { echo "FAIL: output depends on the block size"; failures=$((failures + 1)); }

# State: saved values come back, through a render and through state show.
expect 0 "state save" "$qimhost" state save "$bundle" s.bin --param Cutoff=500 --param Type=1 --param Bypass=1
[ "$(wc -c <s.bin)" = 28 ] || { echo "FAIL: the state holds 28 bytes"; failures=$((failures + 1)); }
expect 0 "state show" "$qimhost" state show "$bundle" s.bin
contains out.txt "500.00" "state show gives the cutoff back"
expect 0 "render with state in and out" "$qimhost" render "$bundle" in.wav s-out.wav --state-in s.bin --state-out s2.bin
cmp -s s.bin s2.bin || { echo "FAIL: the state survives a render"; failures=$((failures + 1)); }

expect 2 "no command" "$qimhost"
expect 2 "unknown command" "$qimhost" frobnicate
expect 2 "missing operand" "$qimhost" render "$bundle" in.wav
expect 2 "unknown option" "$qimhost" render "$bundle" in.wav o.wav --loud
expect 2 "unknown parameter" "$qimhost" render "$bundle" in.wav o.wav --param Drive=3
contains err.txt 'no parameter "Drive"' "the unknown parameter is named"
expect 2 "bad value" "$qimhost" render "$bundle" in.wav o.wav --param Cutoff=loud
expect 2 "bad bits" "$qimhost" render "$bundle" in.wav o.wav --bits 24
expect 2 "normalised value out of range" "$qimhost" render "$bundle" in.wav o.wav --norm Cutoff=2
expect 2 "three channels need a layout" "$qimhost" render "$bundle" three.wav o.wav
expect 3 "missing input file" "$qimhost" render "$bundle" missing.wav o.wav
expect 3 "unwritable output" "$qimhost" render "$bundle" in.wav no-such-dir/o.wav
expect 3 "missing state file" "$qimhost" render "$bundle" in.wav o.wav --state-in missing.bin
expect 4 "missing bundle" "$qimhost" info no-such.vst3
expect 4 "not a module" "$qimhost" info in.wav
[ ! -e o.wav ] || { echo "FAIL: a failed render leaves no output"; failures=$((failures + 1)); }

[ $failures = 0 ] && echo "qimhost: all checks passed"
exit $((failures > 0))
