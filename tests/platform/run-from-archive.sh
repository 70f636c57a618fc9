#!/usr/bin/env bash
# The whole game served from one resources archive, the desktop's stand-in for a phone's packaged
# assets: with no Resources folder on disk it draws the same title picture, byte for byte, as from
# the folder. An archive lacking the title picture names it in one line and draws without it (so
# the archive, not some folder, served the run); an unreadable archive is named and the game goes on.
# Usage: run-from-archive.sh GLINT RESOURCES_FOLDER CMAKE
set -euo pipefail
glint=$1 resources=$2 cmake=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

pack() {  # pack FOLDER ARCHIVE: the folder's contents at the archive's top
    (cd "$1" && "$cmake" -E tar cf "$2" --format=zip -- *)
}
title() {  # title RESOURCES PICTURE LOG: the title screen after one second of game time
    mkdir -p "$work/data-$2"
    GLINT_RESOURCES=$1 GLINT_DATA_DIR="$work/data-$2" \
        "$work/bin/glint" --screenshot "$work/$2.png" --after 1 --seed 1 > "$work/$2.log" 2>&1 ||
        { cat "$work/$2.log"; echo "the run from $1 failed" >&2; exit 1; }
}

# The game runs from a folder of its own, away from its build folder.
mkdir "$work/bin"
cp "$glint" "$work/bin/glint"
cp -r "$resources" "$work/Resources"
pack "$work/Resources" "$work/game.zip"
title "$work/Resources" folder

rm "$work/Resources/ipadhd/index.png"
pack "$work/Resources" "$work/untitled.zip"
rm -rf "$work/Resources"
head -c 4096 "$work/game.zip" > "$work/cut.zip"

title "$work/game.zip" archive
if grep -q "^FILE:" "$work/archive.log"; then
    grep "^FILE:" "$work/archive.log"
    echo "the archive run missed files" >&2
    exit 1
fi
cmp "$work/folder.png" "$work/archive.png" || { echo "the archive run drew another title picture" >&2; exit 1; }

title "$work/untitled.zip" untitled
[ "$(grep -c '"index.png" not found under' "$work/untitled.log")" -ge 1 ] ||
    { cat "$work/untitled.log"; echo "the missing title picture was not named" >&2; exit 1; }
if cmp -s "$work/folder.png" "$work/untitled.png"; then
    echo "the run without a title picture drew it all the same: the archive did not serve it" >&2
    exit 1
fi

title "$work/cut.zip" cut
[ "$(grep -c 'resource archive ".*cut.zip" cannot be read' "$work/cut.log")" -eq 1 ] ||
    { cat "$work/cut.log"; echo "the unreadable archive was not named once" >&2; exit 1; }
echo "archive: the title picture from game.zip is byte-identical to the folder's ($(wc -c < "$work/archive.png") bytes)"
