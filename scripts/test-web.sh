#!/usr/bin/env bash
# The browser build, played in a real browser: builds it (its libraries are built once by
# scripts/web-deps.sh and then cached outside the tree), installs the tests' node packages from
# their lock file and runs tests/web under node's own test runner against headless Chromium.
# Screenshots of every step land in build-web/screenshots/ for review by eye.
set -euo pipefail
cd "$(dirname "$0")/.."
start=$(date +%s)
scripts/build-web.sh
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
node --test tests/web/*.test.mjs
echo "web stage: $(($(date +%s) - start)) s (building and testing)"
