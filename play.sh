#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh play
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGLINT_BUILD_TESTS=OFF >/dev/null
cmake --build build --target glint -j"$(nproc)"
exec ./build/glint "$@"
