#!/usr/bin/env bash
# Builds the libraries of the browser build from Debian's own source packages (bookworm) with
# Debian's emscripten: static, into a cache folder outside the tree keyed by this script's
# contents, so a fresh clone on the same machine reuses it and a change of the recipe builds anew.
# Prints the install folder (the prefix the web build links against) as its only line on stdout.
#
# The cache lives in $GLINT_WEB_CACHE, else /var/cache/glint-web when that is writable, else
# ${XDG_CACHE_HOME:-~/.cache}/glint-web. The first build takes a few minutes; later runs return at once.
# Usage: scripts/web-deps.sh        (GLINT_JOBS=N limits the parallel compile jobs)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/deps.sh" web >&2

if [ -n "${GLINT_WEB_CACHE:-}" ]; then
  cache="$GLINT_WEB_CACHE"
elif mkdir -p /var/cache/glint-web 2>/dev/null && [ -w /var/cache/glint-web ]; then
  cache=/var/cache/glint-web
else
  cache="${XDG_CACHE_HOME:-$HOME/.cache}/glint-web"
fi
key="$(sha256sum "$root/scripts/web-deps.sh" | cut -c1-16)"
prefix="$cache/$key"
if [ -e "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi
mkdir -p "$cache"
# One build at a time; a second caller waits, then finds the first one's result.
exec 9>"$cache/.lock"
flock 9
if [ -e "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

# The Debian source packages, each as "source-package/suite". The suite's own versions are taken,
# not the security pool's newer ones (some of those are listed but cannot be fetched).
suite=bookworm
# Pictures decode with the stb_image copy inside SDL2_image's source (PNG and JPEG in one small
# piece), so neither libpng nor libjpeg is needed: a smaller download than with them. zlib serves
# libzip (resources from a zip archive) and FreeType; CLI11 is headers only.
sources=(zlib freetype libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer libjsoncpp tinyxml2 libzip cli11)

as_root() {
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  elif command -v sudo >/dev/null 2>&1 && { sudo -n true 2>/dev/null || [ -t 0 ]; }; then
    sudo "$@"
  else
    echo "Needs root for: $*" >&2
    return 1
  fi
}

# apt-get source needs a deb-src entry for the suite: made from the machine's own deb entry for it
# (same address, same signing key), in the same style (deb822 stanzas or one-line entries).
source_entry() {
  local f
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -e "$f" ] || continue
    awk -v s="$suite" '
      function flush() {
        if (types ~ /(^| )deb( |$)/ && (" " suites " ") ~ (" " s " ") && uris != "")
          printf "Types: deb-src\nURIs: %s\nSuites: %s\nComponents: %s\n%s\n", uris, s, comps, signed
        types = suites = uris = comps = signed = ""
      }
      /^[ \t]*$/ { flush(); next }
      /^Types:/ { sub(/^Types:[ \t]*/, ""); types = $0 }
      /^Suites:/ { sub(/^Suites:[ \t]*/, ""); suites = $0 }
      /^URIs:/ { sub(/^URIs:[ \t]*/, ""); uris = $0 }
      /^Components:/ { sub(/^Components:[ \t]*/, ""); comps = $0 }
      /^Signed-By:/ { signed = $0 }
      END { flush() }' "$f"
  done | awk 'BEGIN { RS = ""; ORS = "\n\n" } NR == 1'
}
source_line() {
  cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
    awk -v s="$suite" '$1 == "deb" { for (i = 2; i <= NF; i++) if ($i == s) { $1 = "deb-src"; print; exit } }'
}
if ! apt-cache showsrc zlib 2>/dev/null | grep -q '^Package: zlib'; then
  stanza="$(source_entry)"
  if [ -n "$stanza" ]; then
    file=/etc/apt/sources.list.d/glint-web-src.sources
    text="$stanza"
  else
    file=/etc/apt/sources.list.d/glint-web-src.list
    text="$(source_line)"
  fi
  if [ -z "$text" ]; then
    echo "web-deps: no apt entry for Debian $suite to take its source packages from" >&2
    exit 1
  fi
  echo "web-deps: adding the source entry $file for $suite" >&2
  printf '%s\n' "$text" | as_root tee "$file" >/dev/null
  as_root apt-get update -qq
fi

jobs="${GLINT_JOBS:-$(nproc)}"
work="$cache/$key.work"
rm -rf "$work" "$prefix"
mkdir -p "$work/src" "$work/logs" "$prefix"
trap 'echo "web-deps: failed; logs are in $work/logs" >&2' ERR

# Debian's node does not search the folder of Debian's JavaScript modules, where emscripten's
# tools find acorn; CMake's try_run needs node without its fetch (it trips over the emscripten glue).
export NODE_PATH=/usr/share/nodejs:/usr/lib/nodejs
toolchain=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
emulator="$(command -v node);--no-experimental-fetch"
# Only our own pkg-config files: never the host's, never the emscripten sysroot's (its SDL2 one
# would ask for a port download).
export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig:$prefix/share/pkgconfig"
unset PKG_CONFIG_PATH

fetch() {
  local pkg=$1
  echo "web-deps: fetching $pkg/$suite" >&2
  (cd "$work/src" && apt-get source -qq "$pkg/$suite") > "$work/logs/fetch-$pkg.log" 2>&1 || {
    tail -20 "$work/logs/fetch-$pkg.log" >&2
    return 1
  }
}

# The unpacked source folder of a package (apt-get source names it package-version).
srcdir() {
  find "$work/src" -mindepth 1 -maxdepth 1 -type d -name "$1-[0-9]*" | head -1
}

# Configures, builds and installs one CMake project: cmake_build NAME SOURCE [cmake options...].
# Built for size, unless the options give another CMAKE_BUILD_TYPE (given last, it wins).
cmake_build() {
  local name=$1 src=$2
  shift 2
  echo "web-deps: building $name" >&2
  local log="$work/logs/$name.log"
  {
    cmake -S "$src" -B "$work/build-$name" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
      -DCMAKE_CROSSCOMPILING_EMULATOR="$emulator" -DCMAKE_BUILD_TYPE=MinSizeRel \
      -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_INSTALL_LIBDIR:PATH=lib \
      -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
      -DBUILD_SHARED_LIBS=OFF -DCMAKE_POLICY_DEFAULT_CMP0074=NEW "$@" &&
      cmake --build "$work/build-$name" -j"$jobs" &&
      cmake --install "$work/build-$name"
  } > "$log" 2>&1 || {
    tail -40 "$log" >&2
    return 1
  }
}

for pkg in "${sources[@]}"; do fetch "$pkg"; done

# zlib's CMake file wants Windows files that Debian's source leaves out; its own configure is fine.
echo "web-deps: building zlib" >&2
(cd "$(srcdir zlib)" && emconfigure ./configure --static --prefix="$prefix" && emmake make -j"$jobs" install) \
  > "$work/logs/zlib.log" 2>&1 || { tail -40 "$work/logs/zlib.log" >&2; exit 1; }
# FreeType with only what a TrueType font needs: the other font drivers stay out of the link.
cat > "$(srcdir freetype)/include/freetype/config/ftmodule.h" <<'MODULES'
FT_USE_MODULE( FT_Module_Class, autofit_module_class )
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
MODULES
cmake_build freetype "$(srcdir freetype)" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON \
  -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_PNG=ON -DFT_REQUIRE_ZLIB=ON -DZLIB_ROOT="$prefix"
# SDL without what a page never uses (game controllers, force feedback, sensors, battery state).
cmake_build sdl2 "$(srcdir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF \
  -DSDL_PTHREADS=OFF -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF -DSDL_HIDAPI=OFF
# The pictures are decoded before the first frame: SDL2_image is built for speed (-O2 decodes the
# title's pictures about a third faster than -Os, for a few kilobytes more).
cmake_build sdl2-image "$(srcdir libsdl2-image)" -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" \
  -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF \
  -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON \
  -DSDL2IMAGE_PNG_SAVE=OFF -DSDL2IMAGE_JPG_SAVE=OFF \
  -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_BMP=OFF \
  -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF \
  -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
cmake_build sdl2-ttf "$(srcdir libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF \
  -DSDL2TTF_HARFBUZZ=OFF
cmake_build sdl2-mixer "$(srcdir libsdl2-mixer)" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
  -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF \
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
  -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_WAVE=ON
cmake_build jsoncpp "$(srcdir libjsoncpp)" -DJSONCPP_WITH_TESTS=OFF -DJSONCPP_WITH_POST_BUILD_UNITTEST=OFF \
  -DBUILD_STATIC_LIBS=ON -DBUILD_OBJECT_LIBS=OFF -DJSONCPP_WITH_PKGCONFIG_SUPPORT=ON
cmake_build tinyxml2 "$(srcdir tinyxml2)" -Dtinyxml2_BUILD_TESTING=OFF
cmake_build libzip "$(srcdir libzip)" -DZLIB_ROOT="$prefix" -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF \
  -DENABLE_ZSTD=OFF -DENABLE_GNUTLS=OFF -DENABLE_OPENSSL=OFF -DENABLE_MBEDTLS=OFF \
  -DENABLE_COMMONCRYPTO=OFF -DENABLE_WINDOWS_CRYPTO=OFF -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF \
  -DBUILD_EXAMPLES=OFF -DBUILD_DOC=OFF
cmake_build cli11 "$(srcdir cli11)" -DCLI11_BUILD_TESTS=OFF -DCLI11_BUILD_EXAMPLES=OFF -DCLI11_BUILD_DOCS=OFF \
  -DCLI11_PRECOMPILED=OFF

# SDL2's satellites install no pkg-config files for static builds: the game's CMake reads these.
pc="$prefix/lib/pkgconfig"
satellite() {
  local name=$1 version=$2 libs=$3
  cat > "$pc/$name.pc" <<EOF
prefix=$prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: $name
Description: $name, built static for the browser
Version: $version
Requires: sdl2
Libs: -L\${libdir} $libs
Cflags: -I\${includedir}/SDL2
EOF
}
satellite SDL2_image 2.6 "-lSDL2_image"
satellite SDL2_ttf 2.20 "-lSDL2_ttf -lfreetype -lz"
satellite SDL2_mixer 2.6 "-lSDL2_mixer"

rm -rf "$work"
trap - ERR
touch "$prefix/.complete"
echo "web-deps: libraries ready in $prefix" >&2
echo "$prefix"
