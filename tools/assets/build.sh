#!/usr/bin/env bash
# Regenerates every asset of the game from the sources in this folder:
#   pictures and atlases, particles, sounds and music, language files, fonts.
# Usage: tools/assets/build.sh [OUT_RESOURCES_DIR]   (default: the tree's Resources/)
# Running it twice gives identical bytes. A contact sheet for review goes to build-assets/.
# Needs Debian's librsvg2-bin, python3-pil, fonttools, sox, lame, fonts-comfortaa, fonts-noto-cjk.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
out="${1:-$root/Resources}"
py=/usr/bin/python3
review="$root/build-assets"
mkdir -p "$review" "$out/ipadhd" "$out/ipadhd_cn"

for tool in rsvg-convert lame sox pyftsubset; do
  command -v "$tool" >/dev/null || { echo "assets: missing tool $tool (see tools/assets/build.sh header)" >&2; exit 1; }
done
for font in /usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf /usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc; do
  [ -f "$font" ] || { echo "assets: missing font $font" >&2; exit 1; }
done

cd "$here"
run() { echo "assets: $1"; shift; "$@"; }
run "pictures and atlases" "$py" gen_art.py "$out" "$review/contact-sheet.png"
[ -f gen_particles.py ] && run "particles" "$py" gen_particles.py "$out"
[ -f art_icon.py ] && run "application icon" "$py" art_icon.py "$out"
run "gem colours apart for colour-blind players" "$py" colour_check.py --min 15 >/dev/null
[ -f gen_sound.py ] && run "sounds" "$py" gen_sound.py "$out"
[ -f gen_text.py ] && run "language files and fonts" "$py" gen_text.py "$out"
echo "assets: done ($(du -sh "$out" | cut -f1) in $out)"
