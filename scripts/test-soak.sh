#!/usr/bin/env bash
# The soak under AddressSanitizer and UndefinedBehaviorSanitizer: a second build of glint-cli in
# build-asan, then random and bot swaps over the built-in levels and made level lines, every still
# board checked. Fails on a broken board rule, a board that never settles, a crash or a sanitizer
# report. SOAK_GAMES (default 140, two passes over the built-in levels with as many made ones)
# and SOAK_SEED choose the run; by hand it runs as long as you like:
#   SOAK_GAMES=20000 SOAK_SEED=7 scripts/test-soak.sh
set -euo pipefail
cd "$(dirname "$0")/.."
games=${SOAK_GAMES:-140}
seed=${SOAK_SEED:-20261223}
jobs=${SOAK_JOBS:-$(nproc)}
mkdir -p build-asan
log=build-asan/soak-stage.log
source scripts/sanitizer-build.sh
cmake --build build-asan -j"$(nproc)" --target glint-cli >> "$log" 2>&1 || { tail -50 "$log"; exit 1; }
status=0
build-asan/glint-cli soak --games "$games" --seed "$seed" --jobs "$jobs" > build-asan/soak-run.log 2>&1 || status=$?
if [ "$status" -ne 0 ]; then
  tail -60 build-asan/soak-run.log
  echo "soak failed (status $status); the whole report is in build-asan/soak-run.log" >&2
  exit "$status"
fi
grep -E "^soak:" build-asan/soak-run.log
