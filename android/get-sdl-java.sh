#!/usr/bin/env bash
# Brings SDL's Java sources (package org.libsdl.app: SDLActivity and its helpers) into the host
# project, from an SDL2 source release. They must be the same SDL version as the libSDL2.so built
# for the phone (docs/android.md), since SDL's native half calls its Java half by name.
#
# Usage: android/get-sdl-java.sh [SDL2 source folder or .tar.gz]
#
# Without an argument it first tries Debian's SDL2 source package of bookworm (apt-get source, with
# a deb-src list of its own in a scratch folder: the machine's apt configuration is left alone).
# Debian's package leaves SDL's android-project out (Files-Excluded in its debian/copyright), so on
# bookworm that attempt ends with a clear message, and the sources come from SDL's own release of
# the same version (SDL2-2.26.5.tar.gz from libsdl.org) given as the argument.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
target=$here/app/src/main/java/org/libsdl/app
java_in_release=android-project/app/src/main/java/org/libsdl/app
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

source_tree=""
if [ $# -ge 1 ]; then
    if [ -d "$1" ]; then
        source_tree=$(cd "$1" && pwd)
    elif [ -f "$1" ]; then
        tar -xzf "$1" -C "$scratch"
        source_tree=$(find "$scratch" -mindepth 1 -maxdepth 1 -type d | head -1)
    else
        echo "get-sdl-java: \"$1\" is neither a folder nor a source archive" >&2
        exit 1
    fi
else
    echo "get-sdl-java: fetching Debian's SDL2 source package (bookworm)" >&2
    mkdir -p "$scratch/lists/partial"
    echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main" \
        > "$scratch/sources.list"
    apt_options=(-o "Dir::Etc::SourceList=$scratch/sources.list" -o "Dir::Etc::SourceParts=/nonexistent"
                 -o "Dir::State::Lists=$scratch/lists")
    apt-get "${apt_options[@]}" update > "$scratch/apt.log" 2>&1 &&
        (cd "$scratch" && apt-get "${apt_options[@]}" source --download-only libsdl2 >> apt.log 2>&1) ||
        { cat "$scratch/apt.log" >&2; echo "get-sdl-java: apt-get source libsdl2 failed" >&2; exit 1; }
    original=$(find "$scratch" -maxdepth 1 -name 'libsdl2_*.orig.tar.*' | head -1)
    if ! tar -tf "$original" | grep -q "/$java_in_release/SDLActivity.java$"; then
        echo "get-sdl-java: Debian's $(basename "$original") has no $java_in_release (Debian leaves SDL's" \
             "android-project out of its package). Give SDL's own source release of the same version:" \
             "android/get-sdl-java.sh SDL2-$(basename "$original" | sed -E 's/libsdl2_([0-9.]+).*/\1/').tar.gz" >&2
        exit 1
    fi
    tar -xf "$original" -C "$scratch"
    source_tree=$(find "$scratch" -mindepth 1 -maxdepth 1 -type d -name 'SDL2-*' | head -1)
fi

if [ ! -f "$source_tree/$java_in_release/SDLActivity.java" ]; then
    echo "get-sdl-java: $source_tree has no $java_in_release/SDLActivity.java" >&2
    exit 1
fi
version=$(awk '/^#define SDL_(MAJOR_VERSION|MINOR_VERSION|PATCHLEVEL)[ \t]/ {v = v (v ? "." : "") $3} END {print v}' \
    "$source_tree/include/SDL_version.h")
rm -rf "$target"
mkdir -p "$target"
cp "$source_tree/$java_in_release"/*.java "$target/"
cp "$source_tree/LICENSE.txt" "$target/LICENSE.txt"
echo "get-sdl-java: SDL $version's Java sources are in ${target#"$here"/} (zlib licence, see android/NOTICE.md)"
