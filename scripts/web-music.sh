#!/usr/bin/env bash
# Re-encodes the game's music loops smaller for the browser build: mono, 32 kHz, a constant
# 40 kbps, from the shipped files (which stay as they are for the desktop and the phone). lame
# decodes without the encoder's delay and padding and writes them anew in the new file's info
# frame, so a loop keeps its length to the sample. The same input and options give the same bytes;
# each result is cached under CACHE_DIR by a hash of the options and the input, so a later build
# (or a fresh clone on the same machine) copies it instead of encoding again.
# Usage: scripts/web-music.sh CACHE_DIR OUT_DIR FILE.mp3...   -> OUT_DIR/FILE.mp3 for each
set -euo pipefail
if [ $# -lt 3 ]; then
  echo "usage: $0 CACHE_DIR OUT_DIR FILE.mp3..." >&2
  exit 2
fi
cache=$1
out=$2
shift 2
command -v lame >/dev/null 2>&1 || { echo "web-music: lame is missing (scripts/deps.sh web)" >&2; exit 1; }
options=(--quiet -m m --resample 32 -b 40 -q 2 --noreplaygain)
recipe="lame $(lame --version | head -1) ${options[*]}"
mkdir -p "$cache" "$out"
for file in "$@"; do
  if [ ! -f "$file" ]; then
    echo "web-music: no such file: $file" >&2
    exit 1
  fi
  key="$( { printf '%s\n' "$recipe"; sha256sum < "$file"; } | sha256sum | cut -c1-32)"
  kept="$cache/$key.mp3"
  if [ ! -s "$kept" ]; then
    work="$(mktemp -d "$cache/.work.XXXXXX")"
    lame --quiet --decode "$file" "$work/loop.wav"
    lame "${options[@]}" "$work/loop.wav" "$work/loop.mp3"
    mv "$work/loop.mp3" "$kept"  # whole or not at all
    rm -rf "$work"
  fi
  cp "$kept" "$out/$(basename "$file")"
done
