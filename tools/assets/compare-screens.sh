#!/usr/bin/env bash
# Draws the same screens with the committed Resources/ of REV and with the working tree's, using the
# game as built in BUILD_DIR, and reports every picture that differs: how many pixels and by how many
# levels at most. For checking that a change of the asset tools (a packer, a format) leaves what the
# player sees alone, or touches only the art it meant to.
# Usage: tools/assets/compare-screens.sh [REV] [BUILD_DIR]    (defaults: main, build)
# Needs python3-pil (scripts/deps.sh assets) and a built build/glint. Pictures stay in the scratch
# folder it names.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
rev="${1:-main}"
build="$(cd "${2:-$root/build}" && pwd)"
[ -x "$build/glint" ] || { echo "compare-screens: no game at $build/glint (build it first)" >&2; exit 1; }
scratch="$(mktemp -d)"
mkdir -p "$scratch/old" "$scratch/shots-old" "$scratch/shots-new"
git -C "$root" archive "$rev" Resources | tar -x -C "$scratch/old"

# name, then the game's options; every run starts on a profile of its own with a fixed seed.
screens=(
  "title --after 2"
  "list --after 1.5 --tap 540,520@0.3"
  "target --after 2.5 --tap 540,520@0.3 --tap 255,1514@1.5"
  "options --after 2.2 --tap 540,520@0.3 --tap 1000,1820@1.4"
  "level1 --level 1 --after 4"
  "level5 --level 5 --after 4"
  "level22 --level 22 --after 4"
  "level33 --level 33 --after 4"
  "level47 --level 47 --after 4"
  "level60 --level 60 --after 4"
  "level1-large --size 1080x1920 --level 1 --after 4"
  "level5-wide --size 1280x720 --level 5 --after 4"
)
for page in 1 2 3 4 5 6 7 8; do screens+=("gallery$page --gallery $page --after 3"); done

shoot() {  # RESOURCES OUT_DIR LANGUAGE TAG
  local screen name profile
  for screen in "${screens[@]}"; do
    read -r name args <<<"$screen"
    profile="$(mktemp -d)"
    # shellcheck disable=SC2086
    LANG="$3" GLINT_RESOURCES="$1" GLINT_DATA_DIR="$profile" "$build/glint" --seed 7 $args \
      --screenshot "$2/$name-$4.png" >/dev/null 2>&1 || echo "compare-screens: $name ($4) did not run" >&2
    rm -rf "$profile"
  done
}
for lang in en:C.UTF-8 zh:zh_CN.UTF-8; do
  shoot "$scratch/old/Resources" "$scratch/shots-old" "${lang#*:}" "${lang%%:*}"
  shoot "$root/Resources" "$scratch/shots-new" "${lang#*:}" "${lang%%:*}"
done
rm -rf "$scratch/old"

/usr/bin/python3 - "$scratch/shots-old" "$scratch/shots-new" <<'EOF'
import os
import sys

from PIL import Image, ImageChops

old_dir, new_dir = sys.argv[1], sys.argv[2]
same = changed = 0
for name in sorted(os.listdir(old_dir)):
    if not os.path.exists(os.path.join(new_dir, name)):
        print("  %-24s drawn only with the old assets" % name)
        changed += 1
        continue
    a = Image.open(os.path.join(old_dir, name)).convert("RGBA")
    b = Image.open(os.path.join(new_dir, name)).convert("RGBA")
    if a.tobytes() == b.tobytes():
        same += 1
        continue
    changed += 1
    diff = ImageChops.difference(a, b)
    most = max(high for _, high in diff.getextrema())
    pixels = sum(1 for p in diff.getdata() if max(p) > 0)
    print("  %-24s %6d pixels differ (%.2f %%), by up to %d levels" %
          (name, pixels, 100.0 * pixels / (a.size[0] * a.size[1]), most))
print("compare-screens: %d pictures the same, %d differ" % (same, changed))
EOF
echo "compare-screens: pictures in $scratch"
