#!/usr/bin/env bash
# A whole edit in the level editor driven by scripted input, with a screenshot at each stage:
# the empty editor, level 22 opened, a check message after painting, the difficulty panel after
# the fix, the edited level in play, and the editor back from play after saving.
#
#   tools/editor-walkthrough.sh [OUT_FOLDER [SIZE]]     (default build/editor-walkthrough, 540x960)
#
# Every run keeps its profile in a fresh folder, so the player's own is never touched. The
# coordinates are design points of the editor's layout (1080 x 1920).
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build/editor-walkthrough}
size=${2:-540x960}
mkdir -p "$out"
glint=build/glint
[ -x "$glint" ] || { echo "editor-walkthrough: build the game first (./test.sh or cmake --build build)" >&2; exit 2; }

# Buttons of the top row, the open panel, the palette and the fields.
open=(--tap 110,1775@0.3 --tap 800,1550@0.5 --tap 800,1550@0.7 --tap 700,1550@0.9 --tap 900,1550@1.1)
paint=(--tap 902,870@1.5 --drag 148,1327,318,1327@1.7)
fix=(--tap 1028,1514@2.6)
play=(--tap 510,1775@3.4)
back=(--tap 994,1812@9.0 --tap 540,740@9.8)
save=(--tap 310,1775@11.5)

shot() {
  local name=$1 after=$2
  shift 2
  local data
  data=$(mktemp -d)
  GLINT_DATA_DIR="$data" "$glint" --editor --seed 3 --size "$size" --screenshot "$out/$name.png" --after "$after" "$@" \
    >"$out/$name.log" 2>&1 || { echo "editor-walkthrough: $name failed, see $out/$name.log" >&2; rm -rf "$data"; exit 1; }
  rm -rf "$data"
  echo "$out/$name.png"
}

shot editor-empty 1.0
shot editor-level22 1.4 "${open[@]}"
shot editor-check 2.4 "${open[@]}" "${paint[@]}"
shot editor-difficulty 3.2 "${open[@]}" "${paint[@]}" "${fix[@]}"
shot editor-play 7.0 "${open[@]}" "${paint[@]}" "${fix[@]}" "${play[@]}"
shot editor-saved 12.5 "${open[@]}" "${paint[@]}" "${fix[@]}" "${play[@]}" "${back[@]}" "${save[@]}"
