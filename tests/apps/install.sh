#!/usr/bin/env bash
# `cmake --install` into a scratch prefix puts the programs, the resources and the desktop's files
# in place; the installed game then runs from another folder with the build and source trees out of
# the picture (an installed program never reads the source tree), finds its resources beside its
# prefix and through XDG_DATA_DIRS, and its desktop entry and AppStream metadata validate.
# Usage: install.sh BUILD_DIR CMAKE
set -euo pipefail
build=$(cd "$1" && pwd) cmake=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
id=com.quillbyte.GlintCascade
fail() { echo "FAIL: $*" >&2; exit 1; }

"$cmake" --install "$build" --prefix "$prefix" > "$work/install.log" || { cat "$work/install.log"; fail "install"; }
for f in bin/glint bin/glint-cli share/glint-cascade/Resources/ipadhd/bg.jpg \
         share/glint-cascade/Resources/ipadhd_cn/font/GROBOLD.ttf \
         share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
         share/icons/hicolor/256x256/apps/$id.png share/icons/hicolor/scalable/apps/$id.svg \
         share/doc/glint-cascade/LICENSE; do
    [ -e "$prefix/$f" ] || fail "$f is not installed"
done
desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" > "$work/appstream.log" 2>&1 ||
    { cat "$work/appstream.log"; fail "appstreamcli validate"; }
version=$("$prefix/bin/glint" --version | awk '{print $NF}')
grep -q "<release version=\"$version\"" "$prefix/share/metainfo/$id.metainfo.xml" ||
    fail "the metadata has no release $version (the version the programs report)"

# run NAME PROGRAM ARGS...: the program run from an empty folder with a clean environment.
run() {
    local name=$1
    shift
    mkdir -p "$work/run-$name/data" "$work/run-$name/home"
    # A sanitizer build keeps its options and the graphics driver it preloads (see
    # scripts/sanitizer-build.sh); a clean environment would drop them and report the driver's leaks.
    (cd "$work/run-$name" && env -i PATH=/usr/bin:/bin HOME="$work/run-$name/home" \
        ${LD_PRELOAD:+LD_PRELOAD="$LD_PRELOAD"} ${ASAN_OPTIONS:+ASAN_OPTIONS="$ASAN_OPTIONS"} \
        ${UBSAN_OPTIONS:+UBSAN_OPTIONS="$UBSAN_OPTIONS"} \
        GLINT_DATA_DIR="$work/run-$name/data" ${XDG_DATA_DIRS:+XDG_DATA_DIRS=$XDG_DATA_DIRS} "$@") \
        > "$work/$name.log" 2>&1
}
shot() { echo "$work/run-$1/title.png"; }

run installed "$prefix/bin/glint" --screenshot title.png --after 1 --seed 1 || { cat "$work/installed.log"; fail "installed run"; }
if grep -q "^FILE:" "$work/installed.log"; then grep "^FILE:" "$work/installed.log" | head; fail "installed run missed files"; fi
run built "$build/glint" --screenshot title.png --after 1 --seed 1 || { cat "$work/built.log"; fail "build-tree run"; }
cmp -s "$(shot installed)" "$(shot built)" || fail "the installed game draws another title than the build's"
run cli "$prefix/bin/glint-cli" level 1 || fail "installed glint-cli"

# Resources elsewhere, named by XDG_DATA_DIRS; the program alone in a folder of its own.
mkdir -p "$work/elsewhere/bin" "$work/data-dirs"
cp "$prefix/bin/glint" "$work/elsewhere/bin/glint"
mv "$prefix/share/glint-cascade" "$work/data-dirs/glint-cascade"
XDG_DATA_DIRS="/nonexistent:$work/data-dirs" run xdg "$work/elsewhere/bin/glint" --screenshot title.png --after 1 --seed 1 ||
    fail "run through XDG_DATA_DIRS"
grep -q "^FILE:" "$work/xdg.log" && fail "the run through XDG_DATA_DIRS missed files"
cmp -s "$(shot xdg)" "$(shot built)" || fail "the run through XDG_DATA_DIRS draws another title"

# With the resources gone from every place an installed game looks, it must not fall back on the
# source tree: it names what is missing.
if [ ! -e /usr/local/share/glint-cascade ] && [ ! -e /usr/share/glint-cascade ]; then
    XDG_DATA_DIRS="$work/nowhere" run gone "$work/elsewhere/bin/glint" --screenshot title.png --after 0.2 --seed 1 || true
    grep -q "^FILE:.*not found" "$work/gone.log" || { head "$work/gone.log"; fail "without resources the installed game found some anyway"; }
fi
echo "install: programs, resources, desktop entry, icons, metadata and licence in place; runs from the prefix and through XDG_DATA_DIRS"
