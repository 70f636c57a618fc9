#!/usr/bin/env bash
# Every unit test once more under AddressSanitizer and UndefinedBehaviorSanitizer (clang, with
# float-cast overflow): a build of everything in build-asan, then the whole ctest suite there.
# Fails on a failing test, a sanitizer report or a leak of the game's own.
set -euo pipefail
cd "$(dirname "$0")/.."
log=build-asan/asan-stage.log
source scripts/sanitizer-build.sh
cmake --build build-asan -j"$(nproc)" >> "$log" 2>&1 || { tail -50 "$log"; exit 1; }
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
status=0
(cd build-asan && GLINT_DATA_DIR="$data" ctest --output-on-failure --repeat until-pass:2 -j"$(nproc)") > build-asan/asan-run.log 2>&1 || status=$?
if [ "$status" -ne 0 ]; then
  grep -E "^[0-9]+% tests passed|\(Failed\)|\(Subprocess aborted\)|Exception" build-asan/asan-run.log | head -40
  echo "unit tests under the sanitizers failed; the whole report is in build-asan/asan-run.log" >&2
  exit "$status"
fi
grep -E "tests passed" build-asan/asan-run.log | sed 's/^/asan: /'
