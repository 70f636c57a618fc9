#!/usr/bin/env bash
# Builds the game's libraries for the phone with the Android NDK, from Debian's source packages of
# bookworm (apt-get source with a deb-src list of its own; the machine's apt configuration is left
# alone), and installs them as one prefix per ABI in android/deps/<abi>/, the shared ones also in
# android/deps/jniLibs/<abi>/ for the APK. The Gradle build finds them there (glint.androidDeps).
#
# Usage: ANDROID_NDK=/path/to/ndk android/build-deps.sh [ABI...]   (default: glint.abis of gradle.properties)
# Set SDL2_SOURCE to SDL's own source release folder to build SDL from it instead of Debian's package
# (the same release that android/get-sdl-java.sh takes the Java sources from).
# Needs cmake, make, dpkg-dev and the NDK (r23 or later). Not run on the project's machines, which have
# no NDK (docs/android.md says what was checked there).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
: "${ANDROID_NDK:?set ANDROID_NDK to the folder of the NDK}"
toolchain=$ANDROID_NDK/build/cmake/android.toolchain.cmake
[ -f "$toolchain" ] || { echo "build-deps: no $toolchain" >&2; exit 1; }
platform=android-21
if [ $# -gt 0 ]; then
    abis=("$@")
else
    listed=$(sed -n 's/^glint[.]abis=//p' "$here/gradle.properties")
    IFS=, read -r -a abis <<< "$listed"
fi
deps=$here/deps
sources=$deps/src
mkdir -p "$sources/lists/partial"

# --- the sources
echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main" \
    > "$sources/sources.list"
apt_options=(-o "Dir::Etc::SourceList=$sources/sources.list" -o "Dir::Etc::SourceParts=/nonexistent"
             -o "Dir::State::Lists=$sources/lists")
apt-get "${apt_options[@]}" update
for package in libsdl2 libsdl2-image libsdl2-mixer libsdl2-ttf freetype libjsoncpp tinyxml2 libzip; do
    ls -d "$sources/$package"-*/ > /dev/null 2>&1 || (cd "$sources" && apt-get "${apt_options[@]}" source "$package")
done
source_of() { ls -d "$sources/$1"-[0-9]*/ | head -1; }
sdl_source=${SDL2_SOURCE:-$(source_of libsdl2)}

# --- one ABI
build() {  # build ABI NAME SOURCE CMAKE-OPTIONS...
    local abi=$1 name=$2 source=$3
    shift 3
    local prefix=$deps/$abi work=$deps/work/$abi/$name
    cmake -S "$source" -B "$work" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DANDROID_ABI="$abi" \
        -DANDROID_PLATFORM="$platform" -DANDROID_STL=c++_shared -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
        -DCMAKE_POSITION_INDEPENDENT_CODE=ON "$@"
    cmake --build "$work" -j"$(nproc)"
    cmake --install "$work"
}

for abi in "${abis[@]}"; do
    echo "== $abi"
    build "$abi" freetype "$(source_of freetype)" -DBUILD_SHARED_LIBS=OFF -DFT_DISABLE_ZLIB=ON \
        -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
    build "$abi" SDL2 "$sdl_source" -DSDL_SHARED=ON -DSDL_STATIC=OFF -DSDL_TEST=OFF
    # PNG and JPEG through the built-in stb_image; the game ships no other picture format.
    build "$abi" SDL2_image "$(source_of libsdl2-image)" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON \
        -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF \
        -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF
    # WAV and MP3 (the built-in dr_mp3) are all the game plays.
    build "$abi" SDL2_mixer "$(source_of libsdl2-mixer)" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
        -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
        -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF
    build "$abi" SDL2_ttf "$(source_of libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
        -DSDL2TTF_SAMPLES=OFF
    build "$abi" jsoncpp "$(source_of libjsoncpp)" -DBUILD_SHARED_LIBS=OFF -DBUILD_STATIC_LIBS=ON \
        -DBUILD_OBJECT_LIBS=OFF -DJSONCPP_WITH_TESTS=OFF -DJSONCPP_WITH_POST_BUILD_UNITTEST=OFF \
        -DJSONCPP_WITH_PKGCONFIG_SUPPORT=OFF
    build "$abi" tinyxml2 "$(source_of tinyxml2)" -DBUILD_SHARED_LIBS=OFF -Dtinyxml2_BUILD_TESTING=OFF
    build "$abi" libzip "$(source_of libzip)" -DBUILD_SHARED_LIBS=OFF -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF \
        -DBUILD_EXAMPLES=OFF -DBUILD_DOC=OFF -DENABLE_GNUTLS=OFF -DENABLE_MBEDTLS=OFF -DENABLE_OPENSSL=OFF \
        -DENABLE_COMMONCRYPTO=OFF -DENABLE_WINDOWS_CRYPTO=OFF -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF \
        -DENABLE_ZSTD=OFF
    mkdir -p "$deps/jniLibs/$abi"
    cp "$deps/$abi"/lib/libSDL2*.so "$deps/jniLibs/$abi/"
done
echo "build-deps: libraries for ${abis[*]} are in ${deps#"$here"/}/"
