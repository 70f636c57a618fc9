#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Arguments go to the game, and file
# names in them (--screenshot FILE) are read from the folder this was started in.
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
"$root/scripts/deps.sh" play
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGLINT_BUILD_TESTS=OFF >/dev/null
cmake --build "$root/build" --target glint -j"$(nproc)"
exec "$root/build/glint" "$@"
