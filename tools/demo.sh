#!/usr/bin/env bash
# Sets the machine up, builds the modules for Linux and Windows and renders a demo file through the Linux one.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup-debian.sh

for preset in linux windows; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
done

# A few seconds of sawtooth (110 Hz left, 165 Hz right) through the Linux bundles, loaded by our own host:
# resonant low-pass, cutoff swept from 200 Hz to 8 kHz over the file; once through each module format.
demo_in=build/linux/demo-in.wav
sox -n -r 44100 -c 2 -b 16 "$demo_in" synth 6 sawtooth 110 sawtooth 165 gain -8
for bundle in Qim.vst3 Qim.aaxplugin; do
  demo_out=build/linux/demo-out-${bundle#Qim.}.wav
  build/linux/tools/qimhost/qimhost render "build/linux/$bundle" "$demo_in" "$demo_out" \
    --param Type=1 --param Resonance=70 --ramp Cutoff=200:8000
  echo "demo: $demo_out (rendered from $demo_in through $bundle: low-pass swept from 200 Hz to 8 kHz)"
done
