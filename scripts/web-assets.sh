#!/usr/bin/env bash
# Makes the browser build's copies of some shipped files smaller (the shipped files stay as they are
# for the desktop and the phone):
# - music loops (.mp3): mono, 32 kHz, a constant 40 kbps. lame decodes without the encoder's delay
#   and padding and writes them anew in the new file's info frame, so a loop keeps its length to
#   the sample;
# - pictures (.png): recompressed without loss by optipng, the same pixels in the same colour type
#   and depth (so they decode exactly as before); a picture it cannot make smaller is copied.
# The same input and tools give the same bytes. Each result is cached under CACHE_DIR by a hash of
# the recipe and the input, so a later build (or a fresh clone on the same machine) copies it.
# Usage: scripts/web-assets.sh CACHE_DIR OUT_DIR SOURCE_DIR FILE...
#   FILE is relative to SOURCE_DIR; its copy goes to OUT_DIR/FILE.
set -euo pipefail
if [ $# -lt 4 ]; then
  echo "usage: $0 CACHE_DIR OUT_DIR SOURCE_DIR FILE..." >&2
  exit 2
fi
cache=$1
out=$2
source=$3
shift 3
for tool in lame optipng; do
  command -v "$tool" >/dev/null 2>&1 || { echo "web-assets: $tool is missing (scripts/deps.sh web)" >&2; exit 1; }
done
music=(--quiet -m m --resample 32 -b 40 -q 2 --noreplaygain)
picture=(-quiet -o2 -nc -nb -np)
music_recipe="$(lame --version | head -1) ${music[*]}"
picture_recipe="$(optipng -v | head -1) ${picture[*]}"
mkdir -p "$cache"
work=""
trap 'rm -rf "$work"' EXIT

# Makes the smaller copy of $1 as $2.
recode() {
  local from=$1 to=$2
  case "$from" in
    *.mp3)
      lame --quiet --decode "$from" "$to.wav"
      lame "${music[@]}" "$to.wav" "$to"
      rm -f "$to.wav"
      ;;
    *.png)
      optipng "${picture[@]}" -out "$to" "$from"
      if [ "$(stat -c %s "$to")" -ge "$(stat -c %s "$from")" ]; then cp "$from" "$to"; fi
      ;;
    *)
      echo "web-assets: no recipe for $from" >&2
      return 1
      ;;
  esac
}

for file in "$@"; do
  from="$source/$file"
  if [ ! -f "$from" ]; then
    echo "web-assets: no such file: $from" >&2
    exit 1
  fi
  case "$file" in
    *.mp3) recipe=$music_recipe ;;
    *.png) recipe=$picture_recipe ;;
    *) recipe="" ;;
  esac
  key="$( { printf '%s\n' "$recipe"; sha256sum < "$from"; } | sha256sum | cut -c1-32)"
  kept="$cache/$key.${file##*.}"
  if [ ! -s "$kept" ]; then
    work="$(mktemp -d "$cache/.work.XXXXXX")"
    recode "$from" "$work/result.${file##*.}"
    mv "$work/result.${file##*.}" "$kept"  # whole or not at all
    rm -rf "$work"
  fi
  mkdir -p "$(dirname "$out/$file")"
  cp "$kept" "$out/$file"
done
