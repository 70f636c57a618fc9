#!/usr/bin/env bash
# Fuzzes every reader of outside input for a short while each (FUZZ_SECONDS, default 15) under
# AddressSanitizer and UndefinedBehaviorSanitizer: level lines, property lists with the atlas and
# particle loaders, the settings file, the profile and stored level lines, the language file, picture
# headers, host texts and the option readers of both programs. Fails on a crash, a hang, a leak, a
# sanitizer report or a broken promise of the code under test; the input is kept in build-fuzz/.
# FUZZ_TARGETS picks some ("plist settings"). Long runs by hand are described in docs/reliability.md:
#   FUZZ_SECONDS=3600 FUZZ_TARGETS=plist scripts/test-fuzz.sh
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-15}
mkdir -p build-fuzz
log=build-fuzz/fuzz-stage.log
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGLINT_FUZZ=ON \
  -DGLINT_BUILD_TESTS=OFF > "$log" 2>&1 || { cat "$log"; exit 1; }
cmake --build build-fuzz -j"$(nproc)" --target fuzz_all >> "$log" 2>&1 || { tail -50 "$log"; exit 1; }
targets=${FUZZ_TARGETS:-$(sed -n 's/^set(GLINT_FUZZ_TARGETS \(.*\))$/\1/p' fuzz/CMakeLists.txt)}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for target in $targets; do
  # New inputs go to a scratch folder; the committed seeds stay untouched.
  corpus="$scratch/$target"
  mkdir -p "$corpus"
  dict=()
  [ -f "fuzz/$target.dict" ] && dict=(-dict="fuzz/$target.dict")
  status=0
  "build-fuzz/fuzz_$target" -max_total_time="$seconds" -max_len=8192 -timeout=10 -rss_limit_mb=2048 \
    "${dict[@]}" -print_final_stats=1 -artifact_prefix="build-fuzz/$target-" "$corpus" "fuzz/corpus/$target" \
    > "build-fuzz/fuzz-$target.log" 2>&1 || status=$?
  if [ "$status" -ne 0 ]; then
    tail -60 "build-fuzz/fuzz-$target.log"
    echo "fuzz_$target failed (status $status); the input is saved in build-fuzz/$target-*" >&2
    exit "$status"
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "build-fuzz/fuzz-$target.log")
  echo "fuzz_$target: ${runs:-?} runs in ${seconds} s, no finding"
done
