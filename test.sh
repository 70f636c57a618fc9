#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh test
jobs=$(nproc)
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGLINT_BUILD_TESTS=ON
cmake --build build -j"$jobs"
export GLINT_DATA_DIR="$(mktemp -d)"
trap 'rm -rf "$GLINT_DATA_DIR"' EXIT
# A test that fails is run once more before the suite fails: a few scene tests have failed once in
# a while on a machine loaded far past its cores and never again since. The first failure still
# shows in the output above the retry, so a rare failure is seen, not hidden.
(cd build && ctest --output-on-failure --repeat until-pass:2 -j"$jobs")
# Extra stages (sanitizer build, fuzzing, soak) live in scripts/test-*.sh and run here in order.
for stage in scripts/test-*.sh; do
  [ -e "$stage" ] || continue
  echo "== $stage"
  bash "$stage"
done
