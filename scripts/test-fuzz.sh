#!/usr/bin/env bash
# Fuzzes the level-line and cell-string readers for a short while (FUZZ_SECONDS, default 60) under
# AddressSanitizer and UndefinedBehaviorSanitizer; fails on a crash, a leak or a sanitizer report.
# For a longer run by hand:  FUZZ_SECONDS=3600 scripts/test-fuzz.sh
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-60}
mkdir -p build-fuzz
log=build-fuzz/fuzz-stage.log
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGLINT_FUZZ=ON \
  -DGLINT_BUILD_TESTS=OFF > "$log" 2>&1 || { cat "$log"; exit 1; }
cmake --build build-fuzz -j"$(nproc)" --target fuzz_level >> "$log" 2>&1 || { tail -50 "$log"; exit 1; }
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
# New inputs go to the scratch folder; the committed seeds stay untouched.
status=0
build-fuzz/fuzz_level -max_total_time="$seconds" -max_len=4096 -dict=fuzz/level.dict -print_final_stats=1 \
  -artifact_prefix=build-fuzz/ "$corpus" fuzz/corpus > build-fuzz/fuzz-run.log 2>&1 || status=$?
if [ "$status" -ne 0 ]; then
  tail -60 build-fuzz/fuzz-run.log
  echo "fuzz_level failed (status $status); the input is saved in build-fuzz/" >&2
  exit "$status"
fi
grep -E "^(Done|stat::number_of_executed_units)" build-fuzz/fuzz-run.log || true
