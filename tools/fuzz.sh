#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, AddressSanitizer and UndefinedBehaviorSanitizer) and runs each for a
# bounded time from its committed corpus. Usage: tools/fuzz.sh [SECONDS_PER_TARGET] (default 16: CI's fuzz time
# stays under two minutes for all six targets together).
# A failing input is left under build/fuzz/artifacts/; add it to tests/fuzz/corpus/TARGET/ as a regression.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-16}
targets=(fuzz_state fuzz_process fuzz_parameters fuzz_aax_chunks fuzz_aax_parameters fuzz_aax_render)

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

mkdir -p build/fuzz/artifacts
status=0
for target in "${targets[@]}"; do
  echo "== $target (${seconds} s)"
  # New inputs go to the working corpus; the committed one is only read.
  work=build/fuzz/corpus/$target
  mkdir -p "$work"
  if ! build/fuzz/tests/fuzz/$target -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -print_final_stats=0 \
      -artifact_prefix="build/fuzz/artifacts/$target-" "$work" "tests/fuzz/corpus/$target" 2>"build/fuzz/$target.log"; then
    tail -n 30 "build/fuzz/$target.log"
    echo "$target failed: add the input from build/fuzz/artifacts/ to tests/fuzz/corpus/$target/" >&2
    status=1
  else
    grep -E '^Done' "build/fuzz/$target.log" || true
  fi
done
exit $status
