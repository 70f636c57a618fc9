#!/usr/bin/env bash
# Installs the Debian packages the project needs, when any is missing: with apt-get when run as
# root, else through sudo, else it prints the exact command to run and stops.
# Usage: scripts/deps.sh [play|test|assets|web]   (test adds the packages only the test run needs;
#        assets adds what tools/assets/build.sh needs to regenerate every asset; web the browser
#        build's: its compiler, the tools to unpack Debian source packages, a browser for its tests)
set -euo pipefail
want=(build-essential cmake pkg-config
      libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
      libjsoncpp-dev libtinyxml2-dev
      fonts-dejavu-core libegl-mesa0 libgl1-mesa-dri)
# Resources may be served from one zip archive (libzip); its CMake config file names libzip's three tools.
want+=(libzip-dev zipcmp zipmerge ziptool)
# Pictures carried inside particle files are inflated with zlib.
want+=(zlib1g-dev)
# glint-cli reads its commands and options with CLI11 (header-only).
want+=(libcli11-dev)
if [ "${1:-play}" = test ]; then
  want+=(libgtest-dev libgmock-dev googletest libbenchmark-dev clang libclang-rt-14-dev
         default-jdk-headless python3)
  want+=(xvfb)  # real windows on a virtual screen for scripts/measure-performance.py
  want+=(desktop-file-utils appstream)  # the install test validates the desktop entry and the metadata
fi
if [ "${1:-play}" = assets ]; then
  want+=(python3)
  want+=(python3-pil)                      # drawing, packing and writing PNG pictures
  want+=(librsvg2-bin)                     # rsvg-convert rasterises the hand-written SVG art
  want+=(fonttools)                        # pyftsubset merges the Chinese font
  want+=(sox lame)                         # sound effects and music (WAV and MP3)
  want+=(python3-numpy)                    # the stereo music loops are synthesised with arrays
  want+=(fonts-comfortaa fonts-noto-cjk)   # the game's fonts are made from these
fi
# The phone's host is checked by packaging, signing and verifying an APK (scripts/test-android.sh).
[ "${1:-play}" = test ] && want+=(aapt zipalign apksigner android-framework-res)
if [ "${1:-play}" = test ] || [ "${1:-play}" = web ]; then
  want+=(emscripten dpkg-dev)  # the browser build: its compiler; apt-get source unpacks with dpkg-source
  want+=(chromium)             # the browser the web tests drive
  want+=(lame optipng)         # the browser build makes its music and pictures smaller
  # node's package manager for the web tests; some node packages bring their own npm
  command -v npm >/dev/null 2>&1 || want+=(npm)
fi
if ! command -v dpkg-query >/dev/null 2>&1; then
  echo "This set-up expects a Debian system (dpkg-query not found). Install by hand: ${want[*]}" >&2
  exit 1
fi
missing_packages() {
  local p
  for p in "${want[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || echo "$p"
  done
}
mapfile -t missing < <(missing_packages)
[ ${#missing[@]} -eq 0 ] && exit 0

line="apt-get install -y ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  echo "Installing missing packages: ${missing[*]}" >&2
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $line
elif command -v sudo >/dev/null 2>&1 && { sudo -n true 2>/dev/null || [ -t 0 ]; }; then
  # sudo asks for a password only when there is a terminal to ask on.
  echo "Installing missing packages with sudo: ${missing[*]}" >&2
  sudo apt-get update -qq
  sudo DEBIAN_FRONTEND=noninteractive $line
else
  echo "Missing packages: ${missing[*]}" >&2
  echo "Please run as root:  apt-get update && $line" >&2
  exit 1
fi
mapfile -t still < <(missing_packages)
if [ ${#still[@]} -ne 0 ]; then
  echo "Still missing after apt-get: ${still[*]}" >&2
  exit 1
fi
