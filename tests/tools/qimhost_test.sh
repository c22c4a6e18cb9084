#!/usr/bin/env bash
# qimhost through the built bundles: each command, its exit codes for bad input, and a state round trip; the
# AAX bundle's description as a whole, and both bundles rendering alike.
# Usage: qimhost_test.sh QIMHOST BUNDLE SOX WORKDIR [AAX_BUNDLE]
set -u
qimhost=$1 bundle=$2 sox=$3 work=$4 aax=${5:-}
here="$(cd "$(dirname "$0")" && pwd)"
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
# expect_info DESCRIPTION BUNDLE FILE: info on BUNDLE gives the module's path, then every line as FILE (beside
# this script) has it.
expect_info() {
  local expected="$here/$3"
  expect 0 "$1" "$qimhost" info "$2"
  head -n 1 out.txt | grep -q '^Module      .' || { echo "FAIL: $1 starts with the module"; failures=$((failures + 1)); }
  tail -n +2 out.txt | diff -u "$expected" - || { echo "FAIL: $1 differs from $expected"; failures=$((failures + 1)); }
}

"$sox" -n -r 44100 -c 2 -b 16 in.wav synth 0.5 sawtooth 110 sawtooth 165 gain -8 || exit 1
"$sox" -n -r 48000 -c 1 -e floating-point -b 32 mono.wav synth 0.5 whitenoise gain -6 || exit 1
"$sox" -n -r 48000 -c 3 -b 16 three.wav synth 0.1 sine 440 gain -3 || exit 1

# What a host reads about the module, whole.
expect_info "info" "$bundle" qimhost_info.txt

expect 0 "render with a ramp" "$qimhost" render "$bundle" in.wav out.wav --param Type=1 --ramp Cutoff=200:8000
expect 0 "render 64-bit mono to stereo" "$qimhost" render "$bundle" mono.wav stereo.flac --bits 64 --stereo --block 100
"$sox" --i -c stereo.flac | grep -qx 2 || { echo "FAIL: --stereo writes two channels"; failures=$((failures + 1)); }
"$sox" --i -s stereo.flac | grep -qx 24000 || { echo "FAIL: the whole file is rendered"; failures=$((failures + 1)); }
expect 0 "render stereo as mono" "$qimhost" render "$bundle" in.wav mono-out.wav --mono --norm 0=0.25

# The same settings give the same output whatever the block size.
expect 0 "render in blocks of 7" "$qimhost" render "$bundle" in.wav b7.wav --block 7 --param Cutoff=3000
expect 0 "render in blocks of 4096" "$qimhost" render "$bundle" in.wav b4096.wav --block 4096 --param Cutoff=3000
cmp -s b7.wav b4096.wav || { echo "FAIL: output depends on the block size"; failures=$((failures + 1)); }
# A float file rendered again a second later is the same file: nothing of the time goes into it.
expect 0 "render a float file" "$qimhost" render "$bundle" mono.wav f1.wav
sleep 1.1
expect 0 "render it again" "$qimhost" render "$bundle" mono.wav f2.wav
cmp -s f1.wav f2.wav || { echo "FAIL: the same render gives other bytes"; failures=$((failures + 1)); }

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

if [ -n "$aax" ]; then
  # The description as an AAX host reads it, whole.
  expect_info "AAX info" "$aax" qimhost_aax_info.txt

  # The same file and settings through either bundle give the same 32-bit output: stereo with a ramp in
  # blocks beyond the AAX slice, mono, and bypassed.
  same() {  # DESCRIPTION VST3_OPTIONS -- AAX_OPTIONS (the options of both when no -- is given)
    local what=$1
    shift
    local vst3=() rest=()
    while [ $# -gt 0 ] && [ "$1" != -- ]; do vst3+=("$1"); shift; done
    if [ $# -gt 0 ]; then shift; rest=("$@"); else rest=("${vst3[@]}"); fi
    expect 0 "$what through VST 3" "$qimhost" render "$bundle" "${vst3[@]}" vst3-out.wav
    expect 0 "$what through AAX" "$qimhost" render "$aax" "${rest[@]}" aax-out.wav
    cmp -s vst3-out.wav aax-out.wav || { echo "FAIL: $what: the bundles render apart"; failures=$((failures + 1)); }
  }
  same "stereo with a ramp" in.wav --param Type=1 --ramp Cutoff=200:8000 --block 3000
  same "mono" mono.wav --mono --norm Resonance=0.9 --param Cutoff=3000 --block 100
  same "bypassed" in.wav --param Bypass=1 -- in.wav --param "Master Bypass=1"
  expect 2 "AAX does not render 64-bit" "$qimhost" render "$aax" in.wav o.wav --bits 64
  contains err.txt "32-bit samples only" "the 64-bit refusal says why"

  # The chunk: saved values come back, through state show and through a render.
  expect 0 "AAX state save" "$qimhost" state save "$aax" c.bin --param Cutoff=500 --param Type=1
  [ "$(wc -c <c.bin)" = 24 ] || { echo "FAIL: the chunk holds 24 bytes"; failures=$((failures + 1)); }
  expect 0 "AAX state show" "$qimhost" state show "$aax" c.bin
  contains out.txt "500.00Hz" "AAX state show gives the cutoff back"
  expect 0 "AAX render with state in and out" "$qimhost" render "$aax" in.wav c-out.wav --state-in c.bin --state-out c2.bin
  cmp -s c.bin c2.bin || { echo "FAIL: the chunk survives a render"; failures=$((failures + 1)); }
  expect 4 "missing AAX bundle" "$qimhost" info no-such.aaxplugin
fi

[ $failures = 0 ] && echo "qimhost: all checks passed"
exit $((failures > 0))
