#!/usr/bin/env bash
# A whole session of the game executable under AddressSanitizer and UndefinedBehaviorSanitizer,
# headless, on a fresh profile: the title, the level list, level 1 played to its end by scripted
# swipes swept over the board, then the complete dialog, the list revealing level 2 and its target
# dialog. Fails on a crash, a sanitizer report or a profile without a result for level 1.
set -euo pipefail
cd "$(dirname "$0")/.."
mkdir -p build-asan
log=build-asan/session-stage.log
source scripts/sanitizer-build.sh
cmake --build build-asan -j"$(nproc)" --target glint >> "$log" 2>&1 || { tail -50 "$log"; exit 1; }

# Play on the title, level 1 on the list, play on its target dialog; then a swipe right and a swipe
# up from every cell of the board, every 0.5 s, four times over. Swipes that match nothing cost no move.
args=(--seed 3 --headless --host none --tap 540,520@0.3 --tap 255,1514@1.5 --tap 540,420@2.6)
t=90  # tenths of a second
for sweep in 1 2 3 4; do
  for row in 0 1 2 3 4 5 6 7; do
    for col in 1 2 3 4 5 6; do
      x=$((80 + 115 * col)); y=$((391 + 115 * row))
      args+=(--drag "$x,$y,$((x + 115)),$y@$((t / 10)).$((t % 10))"); t=$((t + 5))
      if [ "$row" -lt 7 ]; then args+=(--drag "$x,$y,$x,$((y + 115))@$((t / 10)).$((t % 10))"); t=$((t + 5)); fi
    done
  done
done
args+=(--after "$((t / 10 + 3))")

data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
status=0
GLINT_DATA_DIR="$data" build-asan/glint "${args[@]}" > build-asan/session-run.log 2>&1 || status=$?
if [ "$status" -ne 0 ]; then
  tail -60 build-asan/session-run.log
  echo "session failed (status $status); the whole log is in build-asan/session-run.log" >&2
  exit "$status"
fi
if ! grep -qE "^tilebloom_key_level_rating=1," "$data/settings.txt"; then
  tail -30 build-asan/session-run.log
  echo "session ended without a result for level 1 in the profile" >&2
  exit 1
fi
echo "session: title, list, level 1 played to its end ($(grep -E '^tilebloom_key_level_rating=' "$data/settings.txt"))"
