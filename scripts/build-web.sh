#!/usr/bin/env bash
# Builds the browser version of the game into build-web/site/, the folder to serve or upload. The
# libraries come from scripts/web-deps.sh (built once, then cached outside the tree).
# Usage: scripts/build-web.sh        (GLINT_JOBS=N limits the parallel compile jobs)
set -euo pipefail
cd "$(dirname "$0")/.."
prefix="$(scripts/web-deps.sh)"
# emscripten's tools find Debian's JavaScript modules (acorn) only through NODE_PATH.
export NODE_PATH=/usr/share/nodejs:/usr/lib/nodejs
mkdir -p build-web
# A build folder configured against other libraries (an earlier recipe of web-deps.sh) is configured
# afresh: CMake's cache would keep the earlier libraries' paths.
if [ -f build-web/CMakeCache.txt ] && ! grep -q "^SDL2_DIR:PATH=$prefix/" build-web/CMakeCache.txt; then
  rm -f build-web/CMakeCache.txt
fi
log=build-web/configure.log
GLINT_WEB_PREFIX="$prefix" cmake --preset web > "$log" 2>&1 || { cat "$log" >&2; exit 1; }
echo "web build: compiling (log in build-web/build.log)" >&2
cmake --build build-web -j"${GLINT_JOBS:-$(nproc)}" > build-web/build.log 2>&1 ||
  { grep -E 'error|Error' build-web/build.log | head -40 >&2; tail -5 build-web/build.log >&2; exit 1; }
grep -E 'warning:' build-web/build.log >&2 || true
echo "web build: build-web/site/ is ready" >&2
