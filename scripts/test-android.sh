#!/usr/bin/env bash
# The phone's host, checked as far as this machine can (it has no Android SDK or NDK):
#  1. the host's Java classes (android/) compile against small stand-ins for the few Android and
#     SDL classes they touch (tests/android/stand-ins, never shipped), and every static method the
#     game's bridge calls (Classes/shell) is there, public static, with the exact type signature
#     (javap -s); so is every native of JNIHelper the game exports, and the recording host of the
#     bridge test agrees with the real one;
#  2. the Android branch of the CMake project configures from the libraries' CMake config files
#     alone (pkg-config switched off, packages looked for under a find root as in a cross build)
#     and builds libmain.so with the desktop's compilers, exporting SDL_main, JNI_OnLoad and the
#     four natives;
#  3. an APK of the manifest, icon and game assets is packaged with aapt, aligned with zipalign,
#     signed with a throwaway key and verified with apksigner.
set -euo pipefail
cd "$(dirname "$0")/.."
out=build-android
rm -rf "$out/classes" "$out/recording" "$out/apk"
mkdir -p "$out/classes" "$out/recording" "$out/apk"
fail() { echo "android: $*" >&2; exit 1; }

# --- 1. the host's classes and their signatures
mapfile -t host_sources < <(find android/app/src/main/java -name '*.java' -not -path '*/org/libsdl/*')
mapfile -t stand_ins < <(find tests/android/stand-ins -name '*.java')
javac -Xlint:all -Werror -encoding UTF-8 -d "$out/classes" "${host_sources[@]}" "${stand_ins[@]}"
javac -encoding UTF-8 -d "$out/recording" $(find tests/host/java -name '*.java')

# "NAME DESCRIPTOR" of every public static method of a class, from javap -s.
static_methods() {  # CLASSES_FOLDER CLASS [native]
    javap -s -public -cp "$1" "$2" | awk -v want="${3:-}" '
        /^  public static / { name = ""; if (want == "" || $0 ~ / native /) {
            line = $0; sub(/\(.*/, "", line); n = split(line, words, " "); name = words[n] } next }
        /^    descriptor: / { if (name != "") print name, $2; name = "" }'
}
host_class=com.quillbyte.GlintCascade.GlintCascade
static_methods "$out/classes" "$host_class" > "$out/host-methods.txt"
static_methods "$out/recording" "$host_class" > "$out/recording-methods.txt"
static_methods "$out/classes" com.quillbyte.GlintCascade.JNIHelper native > "$out/helper-natives.txt"

# The calls as the game makes them: HostBridge::send / ask with a method name and a type signature.
perl -0777 -ne 'while (/HostBridge::(?:send|ask)\(\s*"(\w+)",\s*"([^"]+)"/g) { print "$1 $2\n" }' \
    Classes/shell/*.cpp | sort -u > "$out/game-calls.txt"
[ -s "$out/game-calls.txt" ] || fail "no host calls found in Classes/shell"
while read -r name signature; do
    grep -qxF "$name $signature" "$out/host-methods.txt" ||
        fail "the host class has no public static $name$signature (the game calls it so);" \
             "it has: $(grep "^$name " "$out/host-methods.txt" | tr '\n' ' ')"
    grep -qxF "$name $signature" "$out/recording-methods.txt" ||
        fail "the bridge test's recording host has no $name$signature"
done < "$out/game-calls.txt"

# The natives the game exports: Java_com_quillbyte_GlintCascade_JNIHelper_<name>(env, class, jstring).
grep -ohE 'Java_com_quillbyte_GlintCascade_JNIHelper_[A-Za-z]+' Classes/shell/jni/JniExports.cpp |
    sed 's/.*JNIHelper_//' | sort -u > "$out/game-natives.txt"
[ "$(wc -l < "$out/game-natives.txt")" -eq 4 ] || fail "the game should export four JNIHelper natives"
while read -r name; do
    grep -qxF "$name (Ljava/lang/String;)V" "$out/helper-natives.txt" ||
        fail "JNIHelper has no public static native void $name(String)"
done < "$out/game-natives.txt"
echo "android: the host class has all $(wc -l < "$out/game-calls.txt") calls the game makes, with their exact" \
     "signatures; JNIHelper has its 4 natives"

# --- 2. the Android branch of the CMake project, rehearsed with the desktop's compilers
cmake -S . -B "$out/native" -DANDROID=ON -DCMAKE_BUILD_TYPE=None "-DCMAKE_CXX_FLAGS=-O0 -g0" \
    -DCMAKE_DISABLE_FIND_PACKAGE_PkgConfig=ON -DCMAKE_FIND_ROOT_PATH=/usr \
    -DCMAKE_FIND_ROOT_PATH_MODE_PACKAGE=ONLY > "$out/native-configure.log" 2>&1 ||
    { cat "$out/native-configure.log"; fail "the Android branch does not configure from CMake config files"; }
# Every library the phone's build looks for must be one android/build-deps.sh makes.
found=$(sed -nE 's/^-- ([a-z0-9_]+): .*/\1/p' "$out/native-configure.log" | sort | tr '\n' ' ')
[ "$found" = "jsoncpp sdl2 sdl2_image sdl2_mixer sdl2_ttf tinyxml2 zip zlib " ] ||
    fail "the phone's build looks for \"$found\"; android/build-deps.sh makes jsoncpp sdl2 sdl2_image" \
         "sdl2_mixer sdl2_ttf tinyxml2 zip, and the NDK brings zlib: build the others there too"
cmake --build "$out/native" -j"$(nproc)" --target main > "$out/native-build.log" 2>&1 ||
    { tail -40 "$out/native-build.log"; fail "libmain.so does not build"; }
library=$(find "$out/native" -name libmain.so | head -1)
exports=$(nm -D --defined-only "$library" | awk '{print $3}')
for symbol in SDL_main JNI_OnLoad $(sed 's/^/Java_com_quillbyte_GlintCascade_JNIHelper_/' "$out/game-natives.txt"); do
    grep -qxF "$symbol" <<< "$exports" || fail "libmain.so does not export $symbol"
done
echo "android: libmain.so configures from CMake config files alone and exports SDL_main, JNI_OnLoad and the natives"

# --- 3. an APK of the game's assets: packaged, aligned, signed with a throwaway key, verified
framework=/usr/share/android-framework-res/framework-res.apk
manifest="$out/apk/AndroidManifest.xml"
# The Gradle build takes the package name from app/build.gradle; aapt wants it in the manifest.
sed 's|<manifest |<manifest package="com.quillbyte.GlintCascade" |' android/app/src/main/AndroidManifest.xml > "$manifest"
aapt package -f -M "$manifest" -S android/app/src/main/res -A Resources -I "$framework" \
    --min-sdk-version 21 --target-sdk-version 29 -F "$out/apk/unsigned.apk" > "$out/apk/aapt.log" 2>&1 ||
    { cat "$out/apk/aapt.log"; fail "aapt could not package the assets"; }
zipalign -f -p 4 "$out/apk/unsigned.apk" "$out/apk/aligned.apk"
zipalign -c 4 "$out/apk/aligned.apk" || fail "the APK is not aligned"
keytool -genkeypair -keystore "$out/apk/throwaway.jks" -storepass throwaway -keypass throwaway \
    -alias throwaway -keyalg RSA -keysize 2048 -validity 1 -dname "CN=Throwaway test key" > /dev/null 2>&1
apksigner sign --ks "$out/apk/throwaway.jks" --ks-pass pass:throwaway --key-pass pass:throwaway \
    --out "$out/apk/glint-assets.apk" "$out/apk/aligned.apk"
apksigner verify "$out/apk/glint-assets.apk" || fail "apksigner does not verify the signed APK"
badging=$(aapt dump badging "$out/apk/glint-assets.apk")
grep -q "package: name='com.quillbyte.GlintCascade'" <<< "$badging" || fail "the APK names another package"
grep -q "uses-permission: name='android.permission.INTERNET'" <<< "$badging" || fail "no internet permission"
listing=$(aapt list "$out/apk/glint-assets.apk")
for asset in ipadhd/index.png ipadhd/texture/ui.plist ipadhd/language/en.json ipadhd_cn/index.png; do
    grep -qxF "assets/$asset" <<< "$listing" || fail "the APK lacks assets/$asset"
done
echo "android: $(grep -c '^assets/' <<< "$listing") assets packaged, aligned, signed and verified" \
     "($(wc -c < "$out/apk/glint-assets.apk") bytes)"
