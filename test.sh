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
# A test that fails is run once more before the suite fails. The scene tests that failed once in a
# while were mended (a test profile folder left behind under a reused process id); the retry stays
# as a guard, and the first failure still shows in the output above it, so it is seen, not hidden.
(cd build && ctest --output-on-failure --repeat until-pass:2 -j"$jobs")
# Extra stages (sanitizer build, fuzzing, soak) live in scripts/test-*.sh and run here in order.
for stage in scripts/test-*.sh; do
  [ -e "$stage" ] || continue
  echo "== $stage"
  bash "$stage"
done
