#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Arguments go to the game, and file
# names in them (--screenshot FILE) are read from the folder this was started in.
# ./play.sh --web builds the browser version instead and serves it on this machine (docs/web.md).
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
if [ "${1:-}" = --web ]; then
  # The browser version: built into build-web/site/ and served on 127.0.0.1 (./play.sh --web [PORT]).
  "$root/scripts/build-web.sh"
  exec node "$root/web/serve.mjs" "$root/build-web/site" "${2:-0}"
fi
"$root/scripts/deps.sh" play
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGLINT_BUILD_TESTS=OFF >/dev/null
cmake --build "$root/build" --target glint -j"$(nproc)"
exec "$root/build/glint" "$@"
