#!/usr/bin/env bash
# Installs the Debian packages the project needs, when any is missing.
# Usage: scripts/deps.sh [play|test]   (test adds the packages only the test run needs)
set -euo pipefail
want=(build-essential cmake pkg-config
      libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
      libjsoncpp-dev libtinyxml2-dev)
if [ "${1:-play}" = test ]; then
  want+=(libgtest-dev libgmock-dev googletest libbenchmark-dev clang libclang-rt-14-dev
         default-jdk-headless python3)
fi
missing=()
for p in "${want[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
line="apt-get install -y ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  apt-get update -qq && DEBIAN_FRONTEND=noninteractive $line
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
  sudo apt-get update -qq && sudo DEBIAN_FRONTEND=noninteractive $line
else
  echo "Missing packages: ${missing[*]}" >&2
  echo "Please run as root:  apt-get update && $line" >&2
  exit 1
fi
